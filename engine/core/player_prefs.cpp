#include "engine/core/player_prefs.h"

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/json_limits.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/platform/file_store.h"

namespace engine {
namespace {
using nlohmann::json;

struct PrefsState {
  std::string path;
  // { key: {"int": 3} | {"float": 0.5} | {"string": "x"} }: the type travels with the value.
  json entries = json::object();
  bool dirty = false;
  std::set<std::string> wrongTypeWarned;
};
PrefsState& Prefs() {
  static PrefsState s;
  return s;
}

template <class T>
void Set(const std::string& key, const char* type, const T& value) {
  PrefsState& s = Prefs();
  json v = json::object({{type, value}});
  // Storing an equal value leaves the dirty flag alone, so Save has nothing to write. A different
  // type replaces the whole entry, so a key holds one type at a time.
  if (s.entries.contains(key) && s.entries[key] == v) return;
  s.entries[key] = std::move(v);
  s.dirty = true;
}

// A stored value of another type than the one asked for (a hand edit: {"int":"36"}) reads
// as the default, which replaces it in the file; its text is kept in one warning per key.
void WarnWrongType(const std::string& key, const char* type) {
  PrefsState& s = Prefs();
  if (!s.wrongTypeWarned.insert(key).second) return;
  Debug::LogWarning(Str(s.path.empty() ? std::string("(stored settings)") : s.path, ": ", key, ": ",
                        DescribeJson(s.entries[key], 80), " is not ", type == std::string_view("int") ? "an " : "a ",
                        type, "; the default is used"));
}

// The value stored under `key` when it is of `type` and passes `ofType`; nullptr otherwise
// (warned about when something else is stored there).
template <class Check, class T>
const json* Typed(const std::string& key, const char* type, Check ofType, const T& def) {
  PrefsState& s = Prefs();
  auto it = s.entries.find(key);
  if (it == s.entries.end()) return nullptr;
  if (it->is_object())
    if (auto t = it->find(type); t != it->end() && ofType(*t)) return &*t;
  WarnWrongType(key, type);
  Set(key, type, def);
  return nullptr;
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, "int", value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, "float", value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, "string", value); }

namespace {
// A stored number its type cannot hold (a hand-edited file) reads as the default.
template <class T>
T GetNumber(const std::string& key, const char* type, T def) {
  const json* v = Typed(key, type, [](const json& t) { return t.is_number(); }, def);
  if (!v) return def;
  if (auto n = FittingNumber<T>(*v)) return *n;
  JsonSourceScope source(Prefs().path);
  WarnNumberOutOfRange(key, v->dump(), "the default is used");
  Set(key, type, def);  // and stored, so the next start does not meet it again
  return def;
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) { return GetNumber(key, "int", def); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return GetNumber(key, "float", def); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  const json* v = Typed(key, "string", [](const json& t) { return t.is_string(); }, def);
  return v ? v->get<std::string>() : def;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Prefs().entries.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (Prefs().entries.erase(key) > 0) Prefs().dirty = true;
}

void PlayerPrefs::DeleteAll() {
  // The check must come before the entries are cleared, or the deletion would not count as a
  // change.
  if (!Prefs().entries.empty()) Prefs().dirty = true;
  Prefs().entries = json::object();
}

void PlayerPrefs::Save() {
  PrefsState& s = Prefs();
  if (!s.dirty || s.path.empty()) return;
  // Compact: indentation grows with the square of the nesting a hand-edited file may hold.
  if (WriteFileAtomic(s.path, s.entries.dump())) s.dirty = false;
}

void PlayerPrefs::Open(const std::string& filePath) {
  PrefsState& s = Prefs();
  s.path = filePath;
  s.entries = json::object();
  s.dirty = false;
  s.wrongTypeWarned.clear();
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(filePath, ec);
  if (!std::filesystem::exists(status)) return;
  if (!std::filesystem::is_regular_file(status)) {
    // Something else sits where the settings belong (a directory, a FIFO, a link): run on
    // defaults and never touch it.
    ReportNotAFile(filePath);
    return;
  }
  ReadFault fault;
  auto text = ReadStoredFile(filePath, &fault);
  std::string why = text ? JsonLimitFault(*text) : fault.text;
  json parsed = text && why.empty() ? json::parse(*text, nullptr, false) : json();
  if (!text || !why.empty() || parsed.is_discarded() || !parsed.is_object()) {
    std::string kept = KeepCorruptFile(filePath);
    Debug::LogError(Str(filePath, ": stored settings are unreadable", why.empty() ? "" : " (", why, why.empty() ? "" : ")",
                        "; starting empty", kept.empty() ? std::string() : ", the bad file is kept as " + kept));
    return;
  }
  s.entries = std::move(parsed);
}

void PlayerPrefs::Close() {
  Save();
  // The path goes too, so later changes are not written until the next Open.
  Prefs() = PrefsState{};
}

const std::string& PlayerPrefs::FilePath() { return Prefs().path; }
bool PlayerPrefs::Dirty() { return Prefs().dirty; }

}  // namespace engine
