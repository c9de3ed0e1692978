// Broken stored files met by the whole program at start: each is either kept aside with
// its original bytes (and the game starts on defaults), repaired, or read as far as it is
// sound; the log names the file in at most two lines on stderr; a directory, a FIFO or a
// link's target is never written; nothing else in the data folder is touched; no temporary
// file is left; and the next start is clean.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "engine/platform/file_store.h"
#include "kit/core/io_utils.h"

namespace fs = std::filesystem;

namespace {
// The whole file, or "" when it cannot be read.
std::string Slurp(const fs::path& p) { return engine::ReadFile(p.string()).value_or(""); }
void Spit(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Encrypted with the key the game ships, as the game itself would write it.
std::string Encrypted(const std::string& json) {
  const auto config = nlohmann::json::parse(Slurp(fs::path(UNPARK_ASSETS_DIR) / "OrvexAndroid/SaveFileConfig.json"));
  IOUtils::SetEncryptKey(config["EncryptKey"].get<std::string>());
  std::string out = IOUtils::RijndaelEncrypt(json);
  IOUtils::Reset();
  return out;
}

std::string StoreIds(int count) {
  nlohmann::json ids = nlohmann::json::array();
  for (int i = 0; i < count; ++i) ids.push_back(i % 1000);
  return nlohmann::json({{"unlockedProductsIds", ids},
                         {"selectedCharacterSkinId", 0},
                         {"selectedEnvironmentSkinId", 10},
                         {"selectedPeopleSkinId", 19},
                         {"selectedCharacterParticleSkinId", 28}})
      .dump();
}

enum class Outcome {
  KeptAside,  // "<file>.corrupt-<stamp>" holds the original bytes
  ReadOn,     // nothing set aside: the sound parts are read, the rest defaults (repaired
              // values are stored, so the next start says nothing)
  LeftAlone,  // something that is not a file: reported, never replaced
  ReadOnly,   // a file the game only reads: warned about and left byte for byte as it is
};

// A file the program reads from its assets folder (a copy, given with --assets-dir).
constexpr const char* kAssets = "assets/";

struct Case {
  std::string name;
  std::string file;  // relative to the data folder, or to the assets copy after kAssets
  std::function<void(const fs::path& path, const fs::path& outside)> plant;
  Outcome outcome;
  std::string logged;  // a piece of a line the log must hold (empty: none required)
  // What the file must hold after the run, for cases repaired in place.
  std::function<void(const std::string& after)> check = nullptr;
  // What the data folder itself is: a small disk filled up or mounted read-only (skipped
  // where mounting is not allowed), or a folder another instance holds.
  enum class Folder { Plain, FullDisk, ReadOnlyDisk, InUse } folder = Folder::Plain;
};

void PlantBytes(const fs::path& path, const std::string& bytes) { Spit(path, bytes); }

std::string Deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }
// Past the 16 MB limit, and valid JSON all the same.
std::string Oversize() {
  std::string big(17 << 20, ' ');  // appended: `+ "{}"` trips a false -Warray-bounds in GCC 12
  return big += "{}";
}
// The shop's file with one selection set to `id` and every default skin owned.
std::string Selected(const std::string& field, int id) {
  nlohmann::json j = {{"unlockedProductsIds", {0, 10, 19, 28}},
                      {"selectedCharacterSkinId", 0},
                      {"selectedEnvironmentSkinId", 10},
                      {"selectedPeopleSkinId", 19},
                      {"selectedCharacterParticleSkinId", 28}};
  j[field] = id;
  return j.dump();
}

// The contents are made when a case is planted, so listing the cases costs nothing.
using Bytes = std::function<std::string()>;
std::string GoodSave() { return Encrypted(R"({"loginDayNum": 3})"); }

std::vector<Case> Cases() {
  const auto bytes = [](auto make) {
    return [make](const fs::path& p, const fs::path&) {
      if constexpr (std::is_convertible_v<decltype(make), std::string>) {
        PlantBytes(p, make);
      } else {
        PlantBytes(p, make());
      }
    };
  };
  const auto fifo = [](const fs::path& p, const fs::path&) {
    fs::create_directories(p.parent_path());
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
  };
  const auto directory = [](const fs::path& p, const fs::path&) {
    fs::create_directories(p);
    Spit(p / "inside", "kept");
  };
  // A link to a file outside the data folder that holds good content: it may be read, but
  // the file it points to must never be written.
  const auto link = [](Bytes content) {
    return [content](const fs::path& p, const fs::path& outside) {
      Spit(outside, content());
      fs::create_directories(p.parent_path());
      fs::create_symlink(outside, p);
    };
  };
  std::vector<Case> c = {
      {"prefs empty", "prefs.json", bytes(""), Outcome::KeptAside, "stored settings are unreadable"},
      {"prefs truncated", "prefs.json", bytes(R"({"settings_CurrentLevelID":{"int":4)"), Outcome::KeptAside,
       "stored settings are unreadable"},
      {"prefs random bytes", "prefs.json", bytes([] { return RandomBytes(4096, 1); }), Outcome::KeptAside,
       "stored settings are unreadable"},
      {"prefs an array", "prefs.json", bytes("[1, 2, 3]"), Outcome::KeptAside, "stored settings are unreadable"},
      {"prefs values of the wrong type", "prefs.json",
       bytes(R"({"settings_CurrentLevelID":"four","settings_CoinsCountID":{"int":[1]},"x":null})"), Outcome::ReadOn,
       ""},
      {"prefs a level counter out of range", "prefs.json",
       bytes(R"({"settings_CurrentLevelID":{"int":1e300},"settings_ActualLevelID":{"int":1e300}})"),
       Outcome::ReadOn, "settings_CurrentLevelID"},
      {"prefs huge", "prefs.json",
       bytes([] {
         nlohmann::json j = nlohmann::json::object();
         for (int i = 0; i < 200000; ++i) j["junk" + std::to_string(i)] = {{"string", "value"}};
         return j.dump();
       }),
       Outcome::ReadOn, ""},
      {"prefs a directory", "prefs.json", directory, Outcome::LeftAlone, "prefs.json: is not a regular file"},
      {"prefs a link", "prefs.json", link([] { return std::string(R"({"settings_CoinsCountID":{"int":70}})"); }), Outcome::LeftAlone,
       "prefs.json: is not a regular file (a link)"},

      {"save empty", "Save/SaveData.sav", bytes(""), Outcome::KeptAside, "the save file is unreadable"},
      {"save truncated", "Save/SaveData.sav", bytes([] { return GoodSave().substr(0, GoodSave().size() / 2); }), Outcome::KeptAside,
       "the save file is unreadable"},
      {"save random bytes", "Save/SaveData.sav", bytes([] { return RandomBytes(4096, 2); }), Outcome::KeptAside,
       "the save file is unreadable"},
      {"save plain JSON", "Save/SaveData.sav", bytes(R"({"loginDayNum": 3})"), Outcome::KeptAside,
       "the save file is unreadable"},
      {"save encrypted, not an object", "Save/SaveData.sav", bytes([] { return Encrypted("[1, 2]"); }), Outcome::KeptAside,
       "the save file is unreadable"},
      {"save encrypted, a number out of range", "Save/SaveData.sav",
       bytes([] { return Encrypted(R"({"loginDayNum": 1e300, "guideDragTime": -1e300})"); }), Outcome::ReadOn, "loginDayNum"},
      {"save huge", "Save/SaveData.sav", bytes([] { return RandomBytes(3 << 20, 3); }), Outcome::KeptAside,
       "the save file is unreadable"},
      {"save a directory", "Save/SaveData.sav", directory, Outcome::LeftAlone, "SaveData.sav: is not a regular file"},
      {"save folder a file", "Save", bytes("not a folder"), Outcome::LeftAlone,
       "cannot write Save: Not a directory"},
      {"save a link", "Save/SaveData.sav", link(GoodSave), Outcome::LeftAlone, "is not a regular file (a link)"},

      {"shop empty", "StoreData.dat", bytes(""), Outcome::KeptAside, "the shop's save data is unreadable"},
      {"shop truncated", "StoreData.dat", bytes([] { return StoreIds(10).substr(0, 20); }), Outcome::KeptAside,
       "the shop's save data is unreadable"},
      {"shop random bytes", "StoreData.dat", bytes([] { return RandomBytes(4096, 4); }), Outcome::KeptAside,
       "the shop's save data is unreadable"},
      {"shop wrong shape", "StoreData.dat", bytes(R"({"unlockedProductsIds":"all"})"), Outcome::KeptAside,
       "the shop's save data is unreadable"},
      {"shop numbers out of range", "StoreData.dat",
       bytes(R"({"unlockedProductsIds":[1,1e300,-1e300,2],"selectedCharacterSkinId":1e300,)"
             R"("selectedEnvironmentSkinId":10,"selectedPeopleSkinId":19,"selectedCharacterParticleSkinId":28})"),
       Outcome::ReadOn, "selectedCharacterSkinId"},
      // 400,000 ids (about 3 MB): must load in linear time, not hang the start.
      {"shop huge", "StoreData.dat", bytes([] { return StoreIds(400000); }), Outcome::ReadOn, ""},
      {"shop a directory", "StoreData.dat", directory, Outcome::LeftAlone, "StoreData.dat: is not a regular file"},
      {"shop a link", "StoreData.dat", link([] { return StoreIds(3); }), Outcome::LeftAlone,
       "StoreData.dat: is not a regular file (a link)"},

      {"SDK settings random bytes", "sdk.json", bytes([] { return RandomBytes(4096, 5); }), Outcome::ReadOnly,
       "sdk.json: not valid JSON"},
      {"SDK settings wrong shape", "sdk.json", bytes(R"([{"interstitialReady": false}])"), Outcome::ReadOnly,
       "sdk.json: expected a JSON object"},
      {"SDK settings numbers out of range", "sdk.json",
       bytes(R"({"interstitialSeconds": 1e300, "rewardVideoSeconds": -1e300, "remote": {"a": 1e308}})"),
       Outcome::ReadOnly, "interstitialSeconds"},
      {"SDK settings a directory", "sdk.json", directory, Outcome::LeftAlone, "sdk.json"},
      {"SDK settings a link", "sdk.json", link([] { return std::string(R"({"interstitialReady": false})"); }),
       Outcome::LeftAlone, "sdk.json: is not a regular file (a link)"},
      {"SDK call journal random bytes", "analytics.jsonl", bytes([] { return RandomBytes(4096, 6); }),
       Outcome::ReadOn, ""},
      {"SDK call journal a directory", "analytics.jsonl", directory, Outcome::LeftAlone, "analytics.jsonl"},
      {"SDK call journal a link", "analytics.jsonl", link([] { return std::string("{}\n"); }), Outcome::LeftAlone,
       "analytics.jsonl: is not a regular file (a link)"},
      {"notification schedule random bytes", "notifications.json", bytes([] { return RandomBytes(4096, 7); }),
       Outcome::ReadOn, ""},
      {"notification schedule a directory", "notifications.json", directory, Outcome::LeftAlone,
       "notifications.json: is not a regular file"},
      {"notification schedule a link", "notifications.json", link([] { return std::string("{}"); }),
       Outcome::LeftAlone, "notifications.json: is not a regular file (a link)"},

      {"log a link", "unpark.log", link([] { return std::string("someone else's file\n"); }), Outcome::LeftAlone, ""},
      {"log over its limit", "unpark.log", bytes([] {
         std::string big(6 << 20, 'x');  // appended: `+ "\n"` trips a false -Warray-bounds in GCC 12
         return big += '\n';
       }), Outcome::ReadOn, ""},

      // Past the limits of size and nesting: refused before they can exhaust memory or the stack.
      {"prefs deeply nested", "prefs.json", bytes([] { return R"({"x":)" + Deep(100000) + "}"; }), Outcome::KeptAside,
       "nested deeper than 64 levels"},
      {"prefs oversize", "prefs.json", bytes([] { return Oversize(); }), Outcome::KeptAside, "larger than 16 MB"},
      {"save deeply nested", "Save/SaveData.sav", bytes([] { return Encrypted(R"({"loginDayNum":)" + Deep(100000) + "}"); }),
       Outcome::KeptAside, "nested deeper than 64 levels"},
      {"save oversize", "Save/SaveData.sav", bytes([] { return Oversize(); }), Outcome::KeptAside, "larger than 16 MB"},
      {"shop deeply nested", "StoreData.dat", bytes([] { return R"({"unlockedProductsIds":)" + Deep(100000) + "}"; }),
       Outcome::KeptAside, "nested deeper than 64 levels"},
      {"shop oversize", "StoreData.dat", bytes([] { return Oversize(); }), Outcome::KeptAside, "larger than 16 MB"},
      {"SDK settings deeply nested", "sdk.json", bytes([] { return R"({"remote":)" + Deep(100000) + "}"; }),
       Outcome::ReadOnly, "nested deeper than 64 levels"},
      {"SDK settings oversize", "sdk.json", bytes([] { return Oversize(); }), Outcome::ReadOnly, "larger than 16 MB"},
      {"notification schedule deeply nested", "notifications.json", bytes([] { return Deep(100000); }), Outcome::ReadOn, ""},
      {"level deeply nested", std::string(kAssets) + "Levels/Level_2.json", bytes([] { return Deep(100000); }),
       Outcome::ReadOnly, "Level_2.json: nested deeper than 64 levels"},
      {"level oversize", std::string(kAssets) + "Levels/Level_2.json", bytes([] { return Oversize(); }), Outcome::ReadOnly,
       "Level_2.json: cannot be read (larger than 16 MB)"},

      // Stored choices that point nowhere fall back to their kind's default, which is stored.
      {"shop unknown car skin", "StoreData.dat", bytes([] { return Selected("selectedCharacterSkinId", 99); }),
       Outcome::ReadOn, "selectedCharacterSkinId: 99 is not a product of its kind",
       [](const std::string& after) { EXPECT_NE(nlohmann::json::parse(after)["selectedCharacterSkinId"], 99); }},
      {"shop unknown environment", "StoreData.dat", bytes([] { return Selected("selectedEnvironmentSkinId", 2147483647); }),
       Outcome::ReadOn, "selectedEnvironmentSkinId: 2147483647 is not a product of its kind",
       [](const std::string& after) { EXPECT_EQ(nlohmann::json::parse(after)["selectedEnvironmentSkinId"], 10); }},
      {"shop environment id of a car skin", "StoreData.dat", bytes([] { return Selected("selectedEnvironmentSkinId", 0); }),
       Outcome::ReadOn, "selectedEnvironmentSkinId: 0 is not a product of its kind",
       [](const std::string& after) { EXPECT_EQ(nlohmann::json::parse(after)["selectedEnvironmentSkinId"], 10); }},
      {"shop unknown pedestrian skin", "StoreData.dat", bytes([] { return Selected("selectedPeopleSkinId", -1); }),
       Outcome::ReadOn, "selectedPeopleSkinId: -1 is not a product of its kind",
       [](const std::string& after) { EXPECT_EQ(nlohmann::json::parse(after)["selectedPeopleSkinId"], 19); }},
      {"shop unknown exhaust", "StoreData.dat", bytes([] { return Selected("selectedCharacterParticleSkinId", 19); }),
       Outcome::ReadOn, "selectedCharacterParticleSkinId: 19 is not a product of its kind",
       [](const std::string& after) { EXPECT_EQ(nlohmann::json::parse(after)["selectedCharacterParticleSkinId"], 28); }},

      // Counters at and past the limits: clamped to 0..10^9 and stored so.
      {"prefs counters at INT_MAX", "prefs.json",
       bytes(R"({"settings_CurrentLevelID":{"int":2147483647},"settings_ActualLevelID":{"int":2147483647},)"
             R"("settings_CoinsCountID":{"int":2147483647}})"),
       Outcome::ReadOn, "settings_CoinsCountID: 2147483647 is outside 0..1000000000",
       [](const std::string& after) {
         const auto j = nlohmann::json::parse(after);
         EXPECT_EQ(j["settings_CoinsCountID"]["int"], 1000000000);
         EXPECT_EQ(j["settings_CurrentLevelID"]["int"], 1000000000);
       }},
      {"prefs negative counters", "prefs.json",
       bytes(R"({"settings_CurrentLevelID":{"int":-3},"settings_CoinsCountID":{"int":-5}})"), Outcome::ReadOn,
       "settings_CoinsCountID: -5 is outside 0..1000000000",
       [](const std::string& after) {
         const auto j = nlohmann::json::parse(after);
         EXPECT_EQ(j["settings_CoinsCountID"]["int"], 0);
         EXPECT_EQ(j["settings_CurrentLevelID"]["int"], 0);
       }},
      {"prefs a number as text", "prefs.json", bytes(R"({"settings_CoinsCountID":{"int":"36"}})"), Outcome::ReadOn,
       R"(settings_CoinsCountID: {"int":"36"} is not an int)",
       [](const std::string& after) { EXPECT_EQ(nlohmann::json::parse(after)["settings_CoinsCountID"]["int"], 0); }},

      // Special files where a file belongs: never waited on, never replaced.
      {"prefs a FIFO", "prefs.json", fifo, Outcome::LeftAlone, "prefs.json: is not a regular file (a FIFO)"},
      {"save a FIFO", "Save/SaveData.sav", fifo, Outcome::LeftAlone, "SaveData.sav: is not a regular file (a FIFO)"},
      {"shop a FIFO", "StoreData.dat", fifo, Outcome::LeftAlone, "StoreData.dat: is not a regular file (a FIFO)"},
      {"SDK settings a FIFO", "sdk.json", fifo, Outcome::LeftAlone, "sdk.json: is not a regular file (a FIFO)"},
      {"SDK call journal a FIFO", "analytics.jsonl", fifo, Outcome::LeftAlone,
       "analytics.jsonl: is not a regular file (a FIFO)"},
      {"notification schedule a FIFO", "notifications.json", fifo, Outcome::LeftAlone,
       "notifications.json: is not a regular file (a FIFO)"},
      {"log a FIFO", "unpark.log", fifo, Outcome::LeftAlone, ""},

      // The player's own files are never swept up as temporaries, whatever they are called.
      {"foreign temporaries", "Documents/thesis.tmp",
       [](const fs::path& p, const fs::path&) {
         Spit(p, "draft");
         Spit(p.parent_path().parent_path() / "notes.tmp", "draft");
         Spit(p.parent_path().parent_path() / "prefs.json.tmp-Ab12Cd", "draft");
       },
       Outcome::ReadOnly, ""},
      // The data folder itself unusable: one line for it, however many files fail.
      {"full disk", "filler.bin", nullptr, Outcome::LeftAlone,
       "No space left on device; further failures on this disk are counted", nullptr, Case::Folder::FullDisk},
      {"read-only disk", "prefs.json", nullptr, Outcome::LeftAlone,
       "Read-only file system; further failures on this disk are counted", nullptr, Case::Folder::ReadOnlyDisk},
      {"second instance", "prefs.json", nullptr, Outcome::LeftAlone, "", nullptr, Case::Folder::InUse},
      {"log a directory", "unpark.log", directory, Outcome::LeftAlone, ""},
  };
  return c;
}

// Every regular file under `dir` (links not followed) with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file() && !it->is_symlink()) files[fs::relative(it->path(), dir).string()] = Slurp(it->path());
  return files;
}

bool IsGameFile(const std::string& rel) {
  return rel == "prefs.json" || rel == "Save/SaveData.sav" || rel == "Save/SaveData.sav.json" ||
         rel == "StoreData.dat" || rel == "unpark.log" || rel == "unpark.log.1" || rel == "state.json" ||
         rel == "analytics.jsonl" || rel == "analytics.jsonl.1" || rel == "notifications.json" || rel == "unpark.lock";
}

// Starts the game as a player would: two seconds of splash, then half a second of the
// game scene. Answers its exit code and what it printed to stderr.
std::pair<int, std::string> StartGame(const fs::path& data, const std::string& assets) {
  // The state goes beside the data folder, which may be full or read-only.
  std::vector<std::string> args = {"--headless", "--frames", "150", "--data-dir", data.string(), "--dump-state",
                                   (data.parent_path() / "state.json").string()};
  if (!assets.empty()) args.insert(args.end(), {"--assets-dir", assets});
  auto parsed = app::ParseOptions(args);
  EXPECT_EQ(parsed.error, "");
  const fs::path errFile = data.parent_path() / "stderr.txt";
  std::cerr.flush();
  const int saved = ::dup(2);
  const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(fd, 2);
  ::close(fd);
  const int code = app::Run(parsed.options);
  std::cerr.flush();
  ::dup2(saved, 2);
  ::close(saved);
  return {code, Slurp(errFile)};
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
}  // namespace

// One case per program run: each starts the game once, as a player's machine would.
class CorruptFilesTest : public ::testing::TestWithParam<size_t> {};

// A small disk mounted over the data folder, unmounted again however the case ends.
struct SmallDisk {
  fs::path at;
  bool mounted = false;
  SmallDisk(const fs::path& where, bool readOnly) : at(where) {
    const std::string options = std::string("size=256k") + (readOnly ? ",ro" : "");
    const std::string command = "mount -t tmpfs -o " + options + " tmpfs '" + at.string() + "' 2>/dev/null";
    mounted = ::geteuid() == 0 && std::system(command.c_str()) == 0;
  }
  ~SmallDisk() {
    // Lazily: the SDK emulator of the finished run may still hold its journal open there.
    if (mounted) std::system(("umount -l '" + at.string() + "'").c_str());
  }
};

TEST_P(CorruptFilesTest, IsKeptAsideOrReadOnAndNothingElseIsTouched) {
  const fs::path root = fs::temp_directory_path() / ("unpark-corrupt-" + std::to_string(::getpid()));
  {
    const Case c = Cases()[GetParam()];
    fs::remove_all(root);
    const fs::path data = root / "data", outside = root / "outside" / "target";
    fs::create_directories(data);
    std::optional<SmallDisk> disk;
    if (c.folder == Case::Folder::FullDisk || c.folder == Case::Folder::ReadOnlyDisk) {
      disk.emplace(data, c.folder == Case::Folder::ReadOnlyDisk);
      if (!disk->mounted) GTEST_SKIP() << "mounting a small disk is not allowed here";
    }
    if (c.folder != Case::Folder::ReadOnlyDisk) Spit(data / "notes.txt", "the player's own file");
    if (c.folder == Case::Folder::FullDisk) {
      // Filled to the last byte: every write the game tries fails.
      std::ofstream fill(data / c.file, std::ios::binary);
      const std::string block(4096, 'x');
      while (fill.write(block.data(), block.size())) {
      }
    }
    // Another instance's hold on the folder, as that instance would take it.
    int holder = -1;
    if (c.folder == Case::Folder::InUse) {
      holder = ::open((data / "unpark.lock").c_str(), O_RDWR | O_CREAT, 0600);
      ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    }
    const bool asset = c.file.rfind(kAssets, 0) == 0;
    if (asset) fs::copy(UNPARK_ASSETS_DIR, root / "assets", fs::copy_options::recursive);
    const fs::path path = asset ? root / c.file : data / c.file;
    const std::string assets = asset ? (root / "assets").string() : std::string();
    if (c.plant) c.plant(path, outside);
    const std::string original = fs::is_regular_file(fs::symlink_status(path)) ? Slurp(path) : std::string();
    const std::string outsideBefore = fs::exists(outside) ? Slurp(outside) : std::string();
    const auto before = Snapshot(data);

    const auto start = std::chrono::steady_clock::now();
    const auto [code, err] = StartGame(data, assets);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > 1.0) std::cout << c.name << ": the run took " << seconds << " s\n";
    // One clear line for what was found (two where a file is kept aside or failures are
    // summed up), no flood.
    EXPECT_LE(Lines(err), 2) << err.substr(0, 4000);
    if (c.folder == Case::Folder::InUse) {
      // Refused before it touched anything; once the other instance is gone it starts cleanly.
      EXPECT_EQ(code, 4);
      EXPECT_EQ(err, "unpark: " + data.string() + ": another unpark is using this data folder; exiting\n");
      EXPECT_TRUE(Snapshot(data) == before);
      ::close(holder);
      const auto [againCode, againErr] = StartGame(data, assets);
      EXPECT_EQ(againCode, 0);
      EXPECT_EQ(againErr, "");
      fs::remove_all(root);
      return;
    }
    EXPECT_EQ(code, 0);

    const auto after = Snapshot(data);
    // On an unusable disk the log is lost: what it would say reached stderr.
    const std::string fileLog = Slurp(data / "unpark.log") + Slurp(data / "unpark.log.1"), log = fileLog + err;
    if (!c.logged.empty()) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << "log:\n" << log.substr(0, 4000);
    }

    // What was set aside, and nothing else.
    std::vector<std::string> keptAside;
    for (const auto& [rel, bytes] : after) {
      if (rel.find(".corrupt-") != std::string::npos) keptAside.push_back(rel);
      EXPECT_FALSE(engine::IsTemporaryFileName(fs::path(rel).filename().string())) << rel;
    }
    if (c.outcome == Outcome::KeptAside) {
      ASSERT_EQ(keptAside.size(), 1u);
      EXPECT_EQ(keptAside[0].rfind(c.file + ".corrupt-", 0), 0u) << keptAside[0];
      EXPECT_TRUE(after.at(keptAside[0]) == original) << "the kept copy differs from the original bytes";
    } else {
      EXPECT_TRUE(keptAside.empty()) << keptAside.front();
    }
    if (c.outcome == Outcome::ReadOnly) {
      EXPECT_TRUE(Slurp(path) == original) << "a file only read was changed";
    }
    if (c.outcome == Outcome::LeftAlone) {
      // Reported once, not on every write.
      for (const std::string* text : {&fileLog, &err})
        if (!c.logged.empty() && text->find(c.logged) != std::string::npos) {
          EXPECT_EQ(text->find(c.logged, text->find(c.logged) + 1), std::string::npos) << *text;
        }
      if (fs::is_fifo(fs::symlink_status(path)) || fs::is_symlink(fs::symlink_status(path))) {
        SUCCEED();  // still there, as it was (a link's target is checked below)
      } else if (fs::is_directory(path)) {
        EXPECT_EQ(Slurp(path / "inside"), "kept");
      } else {
        EXPECT_EQ(Slurp(path), original);
      }
    }
    if (c.check) c.check(Slurp(path));
    EXPECT_EQ(fs::exists(outside) ? Slurp(outside) : std::string(), outsideBefore) << "a link's target was written";
    // Files the game does not own are as they were.
    for (const auto& [rel, bytes] : before)
      if (!IsGameFile(rel) && rel.find(".corrupt-") == std::string::npos && rel != c.file &&
          rel.rfind(c.file + "/", 0) != 0) {
        ASSERT_TRUE(after.contains(rel)) << rel << " is gone";
        EXPECT_TRUE(after.at(rel) == bytes) << rel << " was changed";
      }
    for (const auto& [rel, bytes] : after)
      EXPECT_TRUE(before.contains(rel) || IsGameFile(rel) || rel.find(".corrupt-") != std::string::npos)
          << "the run made " << rel;
    // The log itself stays under its limit, whatever it found, and like every folder the
    // game made it is the player's alone.
    const auto others = fs::perms::group_all | fs::perms::others_all;
    if (fs::is_regular_file(fs::symlink_status(data / "unpark.log"))) {
      EXPECT_LT(fs::file_size(data / "unpark.log"), 5u << 20);
      EXPECT_EQ(fs::symlink_status(data / "unpark.log").permissions() & others, fs::perms::none);
    }
    if (c.file.rfind("Save", 0) != 0 && fs::is_directory(fs::symlink_status(data / "Save"))) {
      EXPECT_EQ(fs::status(data / "Save").permissions() & others, fs::perms::none);
    }

    // The game started and plays its first level on whatever defaults it fell back to (a
    // level whose file is broken is played by the next one).
    {
      std::ifstream stateIn(root / "state.json");
      const auto state = nlohmann::json::parse(stateIn, nullptr, false);
      ASSERT_FALSE(state.is_discarded());
      EXPECT_GE(state["CurrentLevelId"].get<int>(), 0);
      EXPECT_FALSE(state["cars"].empty());
    }

    // The next start finds what the first one left: nothing more to say, except about what
    // is still in the way.
    const auto [againCode, againErr] = StartGame(data, assets);
    EXPECT_EQ(againCode, 0);
    const bool stillThere = c.outcome == Outcome::LeftAlone || c.outcome == Outcome::ReadOnly;
    EXPECT_LE(Lines(againErr), stillThere ? 2 : 0) << "the next start:\n" << againErr.substr(0, 4000);
  }
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(StoredFiles, CorruptFilesTest, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = Cases()[info.param].name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });
