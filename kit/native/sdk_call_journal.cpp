#include "kit/native/sdk_call_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string_view>

#include "engine/android/java_hash_map.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/file_store.h"

using engine::Debug;
using engine::Str;
using nlohmann::json;

namespace {
// "2026-12-24T12:00:00.125Z" into `out`; its length.
int UtcNow(char (&out)[48]) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char stamp[40];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  return std::snprintf(out, sizeof out, "%s.%03dZ", stamp, static_cast<int>(ms));
}

template <class Int>
void AppendInt(std::string& out, Int value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// The JSON library's own text for what the plain writer below does not spell itself.
void AppendDumped(std::string& out, const json& value) {
  out += value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A JSON string as the library writes it (no ASCII escaping). Text that is not plain
// ASCII goes through the library, which also mends broken UTF-8.
void AppendString(std::string& out, std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return AppendDumped(out, json(text));
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[8];
          std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
          out += code;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const engine::JavaValue& value);

// A parameter map whose keys are texts in the order the library sorts them, written
// straight into the line ({"key":value,...}); false, with nothing written, for any
// other object, which the library then writes.
bool AppendPlainMap(std::string& out, const engine::AndroidJavaObject& object) {
  const engine::JavaHashMap* map = engine::JavaHashMap::Of(object);
  if (!map) return false;
  const std::string* last = nullptr;
  for (const auto& [key, value] : map->entries()) {
    const std::string* text = std::get_if<std::string>(&key);
    if (!text || (last && !(*last < *text))) return false;
    last = text;
  }
  out += '{';
  bool first = true;
  for (const auto& [key, value] : map->entries()) {
    if (!first) out += ',';
    first = false;
    AppendString(out, std::get<std::string>(key));
    out += ':';
    AppendValue(out, value);
  }
  out += '}';
  return true;
}

// One argument: the common kinds (and parameter maps) written straight into the line;
// floats, other objects and arrays, which are rare in SDK calls, as the library writes them.
void AppendValue(std::string& out, const engine::JavaValue& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>) {
          AppendInt(out, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          AppendString(out, v);
        } else if constexpr (std::is_same_v<T, engine::AndroidJavaObject>) {
          if (!AppendPlainMap(out, v)) AppendDumped(out, SdkCallJournal::ToJson(value));
        } else {
          AppendDumped(out, SdkCallJournal::ToJson(value));
        }
      },
      value);
}
}  // namespace

SdkCallJournal::~SdkCallJournal() { Close(); }

bool SdkCallJournal::Open(const std::string& path) {
  Close();
  path_ = path;
  line_.reserve(1024);  // the longest lines fit from the start
  // A journal that has reached its limit becomes "<path>.1" (replacing the older copy), as
  // the log does, so a day-long run does not grow it without bound.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) >= limit_)
    std::rename(path.c_str(), (path + ".1").c_str());
  // O_NOFOLLOW: a link planted at the journal's name must not make the game append to
  // whatever it points to; O_NONBLOCK: a FIFO there must not stall the start.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  // ENXIO: a FIFO nobody reads; ELOOP: a link; EISDIR: a directory.
  if ((fd < 0 && (errno == ENXIO || errno == ELOOP || errno == EISDIR)) || (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)))) {
    if (fd >= 0) ::close(fd);
    engine::ReportNotAFile(path);
    return false;
  }
  if (fd < 0) {
    // A read-only or full folder is one report with the other files' failures there.
    engine::ReportWriteFailure(path, "cannot write", errno);
    return false;
  }
  file_ = ::fdopen(fd, "a");
  if (!file_) {
    ::close(fd);
    engine::ReportOnce(path, "cannot open for appending; SDK calls are not recorded");
    return false;
  }
  bytes_ = static_cast<std::uintmax_t>(st.st_size);
  return true;
}

void SdkCallJournal::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

json SdkCallJournal::ToJson(const engine::JavaValue& value) {
  return std::visit(
      [](const auto& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, engine::AndroidJavaObject>) {
          const engine::JavaHashMap* map = engine::JavaHashMap::Of(v);
          if (!map) return v.IsNull() ? json(nullptr) : json(v.className());
          json o = json::object();
          for (const auto& [k, val] : map->entries()) {
            const json key = ToJson(k);
            o[key.is_string() ? key.get<std::string>() : key.dump()] = ToJson(val);
          }
          return o;
        } else {
          return json(v);
        }
      },
      value);
}

void SdkCallJournal::Write(const std::string& method, engine::JavaArgs args) {
  if (!file_) return;
  // Written into one buffer kept from call to call: SDK calls happen during play.
  std::string& text = line_;
  char stamp[48];
  const int stampLength = UtcNow(stamp);
  text.assign("{\"time\":\"");
  text.append(stamp, static_cast<std::size_t>(std::max(stampLength, 0)));
  text += "\",\"frame\":";
  AppendInt(text, engine::Time::frameCount);
  text += ",\"method\":";
  AppendString(text, method);
  text += ",\"args\":[";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) text += ',';
    AppendValue(text, args[i]);
  }
  text += "]}\n";
  // One write per whole line, flushed at once: an ending run never leaves half a line.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    engine::ReportWriteFailure(path_, "cannot write", errno);
    std::clearerr(file_);
    return;
  }
  bytes_ += text.size();
  if (bytes_ >= limit_) Open(std::string(path_));
}
