#pragma once
// One reading rule for every authored asset: the first bad field is reported once, as
// "file: field: what is wrong", and the whole asset is rejected (its loader answers
// nullptr, so the game behaves as for a missing asset). Loaders are written as a list
// of fields:
//
//   AssetReader r(json, file);
//   r.Optional("fiveStarsReview", c->fiveStarsReview).Required("size", c->size);
//   return r.Finish(std::move(c));
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/board_placement.h"
#include "engine/core/math.h"

// Logs "file: field: what" as an error: the one format of every asset fault.
void ReportAssetFault(std::string_view file, std::string_view field, std::string_view what);

class AssetReader {
 public:
  // Reads the top level of `file`, which must be a JSON object.
  AssetReader(const nlohmann::json& json, std::string file);
  AssetReader(const AssetReader&) = delete;
  AssetReader& operator=(const AssetReader&) = delete;

  bool Ok() const { return !state_->failed; }
  const std::string& File() const { return state_->file; }

  // A field that must be present. Types: int, float, double, bool, std::string,
  // engine::Vector2 and Vector2Int (both written [x, y]) and std::vector of any of these.
  template <class T>
  AssetReader& Required(std::string_view key, T& out) {
    Read(key, out, true);
    return *this;
  }
  // A field that keeps `out` (its default) when absent.
  template <class T>
  AssetReader& Optional(std::string_view key, T& out) {
    Read(key, out, false);
    return *this;
  }
  // A table of same-typed fields of `target`: {{"key", &C::member}, ...}.
  template <class C, class T>
  struct Field {
    const char* key;
    T C::*member;
  };
  template <class C, class T, std::size_t N>
  AssetReader& Fields(C& target, const Field<C, T> (&table)[N], bool required) {
    for (const Field<C, T>& f : table) Read(f.key, target.*f.member, required);
    return *this;
  }
  // An int in lo..hi: kind indices into the database's arrays, enumerations.
  AssetReader& InRange(std::string_view key, int& out, int lo, int hi, bool required = true);
  // A heading: 0, ±90, ±180, ±270 (kept as written).
  AssetReader& Heading(std::string_view key, int& out);
  // A board or footprint size: an int pair with both parts at least 1.
  AssetReader& Size(std::string_view key, Vector2Int& out, bool required = true);
  // Every element of an array of objects, each read by fn(AssetReader& element, size_t index).
  template <class Fn>
  AssetReader& Each(std::string_view key, Fn&& fn, bool required = true);
  // One nested object, read by fn(AssetReader& nested).
  template <class Fn>
  AssetReader& Nested(std::string_view key, Fn&& fn, bool required = false);

  // Reports a fault found by the loader's own check of a field of this object.
  void Fail(std::string_view key, std::string_view what);

  // The asset when every field was good, else nullptr. Fields no reader asked for are
  // warned about (a misspelt optional field would otherwise silently take its default).
  template <class T>
  std::unique_ptr<T> Finish(std::unique_ptr<T> asset) {
    return Done() ? std::move(asset) : nullptr;
  }
  // The same for a loader that fills an existing object: true when every field was good.
  bool Done() const {
    WarnUnread();
    return Ok();
  }

  // A value as shown in messages (long ones cut short).
  static std::string Describe(const nlohmann::json& v);

  // Conversions of one JSON value; on failure `path` (e.g. "[2]") and `what` say why.
  struct Fault {
    std::string path, what;
  };
  static bool Convert(const nlohmann::json& v, int& out, Fault& f);
  static bool Convert(const nlohmann::json& v, float& out, Fault& f);
  static bool Convert(const nlohmann::json& v, double& out, Fault& f);
  static bool Convert(const nlohmann::json& v, bool& out, Fault& f);
  static bool Convert(const nlohmann::json& v, std::string& out, Fault& f);
  static bool Convert(const nlohmann::json& v, engine::Vector2& out, Fault& f);
  static bool Convert(const nlohmann::json& v, Vector2Int& out, Fault& f);
  template <class T>
  static bool Convert(const nlohmann::json& v, std::vector<T>& out, Fault& f);

 private:
  struct State {
    std::string file;
    bool failed = false;
  };
  AssetReader(const nlohmann::json& json, State* state, std::string path);

  // The value of `key`, or nullptr when absent (a fault when required) or after a fault.
  const nlohmann::json* Find(std::string_view key, bool required);
  std::string PathOf(std::string_view key) const;
  void FailAt(const std::string& fullPath, std::string_view what);
  void WarnUnread() const;

  template <class Fn>
  void ReadObject(const nlohmann::json& v, const std::string& path, Fn&& fn);
  template <class T>
  void Read(std::string_view key, T& out, bool required) {
    const nlohmann::json* v = Find(key, required);
    if (!v) return;
    Fault f;
    T value{};
    if (Convert(*v, value, f))
      out = std::move(value);
    else
      FailAt(PathOf(key) + f.path, f.what);
  }

  const nlohmann::json& json_;
  State ownState_;
  State* state_;
  std::string path_;  // of this object within the file; empty at the top level
  std::vector<std::string> read_;
};

template <class T>
bool AssetReader::Convert(const nlohmann::json& v, std::vector<T>& out, Fault& f) {
  if (!v.is_array()) {
    f.what = "expected an array, found " + Describe(v);
    return false;
  }
  out.clear();
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    T item{};
    if (!Convert(v[i], item, f)) {
      // Built by appending: `"[" + std::to_string(i)` trips a false -Wrestrict in GCC 12 at -O3.
      std::string index(1, '[');
      index += std::to_string(i);
      index += ']';
      f.path = index + f.path;
      return false;
    }
    out.push_back(std::move(item));
  }
  return true;
}

template <class Fn>
AssetReader& AssetReader::Each(std::string_view key, Fn&& fn, bool required) {
  const nlohmann::json* v = Find(key, required);
  if (!v) return *this;
  if (!v->is_array()) {
    FailAt(PathOf(key), "expected an array, found " + Describe(*v));
    return *this;
  }
  for (std::size_t i = 0; i < v->size() && Ok(); ++i)
    ReadObject((*v)[i], PathOf(key) + "[" + std::to_string(i) + "]", [&](AssetReader& child) { fn(child, i); });
  return *this;
}

template <class Fn>
AssetReader& AssetReader::Nested(std::string_view key, Fn&& fn, bool required) {
  if (const nlohmann::json* v = Find(key, required)) ReadObject(*v, PathOf(key), fn);
  return *this;
}

template <class Fn>
void AssetReader::ReadObject(const nlohmann::json& v, const std::string& path, Fn&& fn) {
  if (!v.is_object()) {
    FailAt(path, "expected an object, found " + Describe(v));
    return;
  }
  AssetReader child(v, state_, path);
  fn(child);
  child.WarnUnread();
}
