// The SDK call record writes its lines itself (no JSON document per call): each line must
// read exactly as the JSON library would have written it, whatever the arguments hold.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/android/java_hash_map.h"
#include "engine/core/time.h"
#include "kit/native/sdk_call_journal.h"

using engine::JavaValue;
using nlohmann::json;

namespace {
// The line as the library writes it, without its time stamp.
std::string LibraryLine(const std::string& method, const std::vector<JavaValue>& args) {
  // The arguments sit in a plain json array, whose objects sort their keys, while the line itself
  // is an ordered_json that keeps frame, method, args in the order given.
  json a = json::array();
  for (const JavaValue& v : args) a.push_back(SdkCallJournal::ToJson(v));
  nlohmann::ordered_json line = {{"frame", engine::Time::frameCount}, {"method", method}, {"args", std::move(a)}};
  // Indent -1 writes everything on one line. The replace handler turns broken UTF-8 into the
  // replacement character, where the default handler would throw.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

// Puts the entries one by one in the order listed, which lets a case insert its keys out of order.
engine::AndroidJavaObject Map(std::initializer_list<std::pair<JavaValue, JavaValue>> entries) {
  engine::AndroidJavaObject map(engine::JavaHashMap::kClassName);
  for (const auto& [key, value] : entries) map.Call("put", key, value);
  return map;
}

TEST(SdkCallJournal, LinesReadAsTheJsonLibraryWritesThem) {
  const JavaValue text = std::string("level_12_success_1");
  // Each case aims at one way a hand-written line could differ from the library's. The number
  // -9007199254740993 is one beyond -2^53, so a detour through a double would change its last
  // digit. The map filled with z and then a must still be written with a first.
  const struct {
    const char* what;
    std::string method;
    std::vector<JavaValue> args;
  } cases[] = {
      {"no arguments", "HideBanner", {}},
      {"plain kinds", "OnLevelStart", {JavaValue(std::string("12")), JavaValue(true), JavaValue(false), JavaValue(-7),
                                       JavaValue(std::int64_t{-9007199254740993}), JavaValue{}}},
      {"escapes", "OnCustomEvent", {JavaValue(std::string("say \"hi\"\\ \n\t\r\b\f \x01\x1f end"))}},
      {"text past ASCII, and broken UTF-8", "Log\xc3\xa9", {JavaValue(std::string("caf\xc3\xa9")), JavaValue(std::string("bad \xff byte"))}},
      {"float and array", "SetVolume", {JavaValue(0.1f), JavaValue(std::vector<std::int64_t>{1, -2, 3})}},
      {"parameter map", "CustomEventWithParams", {text, JavaValue(Map({{std::string("level"), text}}))}},
      {"map of several kinds, keys in order", "M",
       {JavaValue(Map({{std::string("a"), JavaValue(1)}, {std::string("b"), JavaValue(0.5f)},
                       {std::string("c"), JavaValue(Map({{std::string("in"), text}}))}}))}},
      {"map with keys out of order", "M", {JavaValue(Map({{std::string("z"), text}, {std::string("a"), JavaValue(true)}}))}},
      {"map with a key that is not text", "M", {JavaValue(Map({{JavaValue(3), text}}))}},
      {"empty map, and an object that is no map", "M", {JavaValue(Map({})), JavaValue(engine::AndroidJavaObject())}},
  };
  // The process id keeps test runs at the same time apart, and a file left under that name is
  // removed so that its lines cannot precede the new ones.
  const auto file = std::filesystem::temp_directory_path() / ("unpark-journal-" + std::to_string(::getpid()) + ".jsonl");
  std::filesystem::remove(file);
  // The journal and LibraryLine both read this counter, so it must keep one value until the last
  // line is compared.
  engine::Time::frameCount = 618;
  {
    // The block ends the journal's life before the file is opened for reading.
    SdkCallJournal journal;
    ASSERT_TRUE(journal.Open(file.string()));
    for (const auto& c : cases) journal.Write(c.method, c.args);
  }
  std::ifstream in(file);
  std::string line;
  for (const auto& c : cases) {
    ASSERT_TRUE(std::getline(in, line)) << c.what;
    // Parsing with exceptions off yields a discarded value for a malformed line, so the failure
    // message can name the case and show the text.
    const json parsed = json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << c.what << ": " << line;
    ASSERT_TRUE(parsed["time"].is_string()) << c.what;
    EXPECT_EQ(parsed["time"].get<std::string>().size(), 24u) << c.what;  // 2026-12-24T12:00:00.125Z
    // The same text after the time stamp, byte for byte.
    const std::string afterTime = "{" + line.substr(line.find(",\"frame\"") + 1);
    // The time differs on each run and is cut out first:
    // {"time":"...","frame":618,"method":"HideBanner","args":[]} becomes
    // {"frame":618,"method":"HideBanner","args":[]}. The search starts at the comma, and the brace
    // lost with the front part is put back.
    EXPECT_EQ(afterTime, LibraryLine(c.method, c.args)) << c.what;
  }
  // One line per call and nothing after the last.
  EXPECT_FALSE(std::getline(in, line));
  // This suite uses no fixture, so it resets the global counter itself.
  engine::Time::frameCount = 0;
  std::filesystem::remove(file);
}

// A journal at its limit becomes "<name>.1" (one older copy kept, replaced each time), and
// every line written stays whole in one file or the other.
TEST(SdkCallJournal, RotatesAtItsLimitKeepingOnePreviousFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("unpark-journal-rotate-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "analytics.jsonl", previous = dir / "analytics.jsonl.1";
  SdkCallJournal journal;
  journal.SetLimit(1000);
  ASSERT_TRUE(journal.Open(file.string()));
  for (int i = 0; i < 100; ++i) {
    const JavaValue arg[] = {JavaValue(std::to_string(i))};
    journal.Write("OnLevelStart", arg);
  }
  journal.Close();
  ASSERT_TRUE(fs::exists(previous));
  EXPECT_LT(fs::file_size(file), 1000u);
  EXPECT_LT(fs::file_size(previous), 1100u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  // The newest line is the last one of the current file, and every line parses.
  std::string last;
  for (const fs::path& p : {previous, file}) {
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) {
      ASSERT_FALSE(json::parse(line, nullptr, false).is_discarded()) << line;
      last = line;
    }
  }
  EXPECT_EQ(json::parse(last)["args"][0], "99");
  fs::remove_all(dir);
}
