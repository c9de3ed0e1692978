#include "kit/native/sdk_call_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "engine/android/java_hash_map.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using engine::Debug;
using engine::Str;
using nlohmann::json;

namespace {
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char stamp[40];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03dZ", stamp, static_cast<int>(ms));
  return out;
}
}  // namespace

SdkCallJournal::~SdkCallJournal() { Close(); }

bool SdkCallJournal::Open(const std::string& path) {
  Close();
  // O_NOFOLLOW: a link planted at the journal's name must not make the game append to
  // whatever it points to.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  file_ = fd < 0 ? nullptr : ::fdopen(fd, "a");
  if (fd >= 0 && !file_) ::close(fd);
  if (!file_) {
    Debug::LogError(Str("SDK emulator: cannot open ", path, " for appending; SDK calls are not recorded"));
    return false;
  }
  path_ = path;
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
  json a = json::array();
  for (const engine::JavaValue& v : args) a.push_back(ToJson(v));
  nlohmann::ordered_json line = {{"time", UtcNow()}, {"frame", engine::Time::frameCount}, {"method", method}, {"args", std::move(a)}};
  // One write per whole line, flushed at once: an ending run never leaves half a line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
    Debug::LogError(Str("SDK emulator: writing ", path_, " failed"));
}
