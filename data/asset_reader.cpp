/*
 * Reads typed values out of a JSON object and turns the first problem into one logged error naming
 * the file and the field's path. Lookups go through Find, the Convert overloads check the JSON
 * type before taking a value, and InRange, Heading and Size add limits on top. Failure is sticky:
 * once the shared state is marked failed, Find returns nothing, so calls can be chained and the
 * outcome checked at the end.
 */
#include "data/asset_reader.h"

#include <algorithm>
#include <limits>

#include "engine/core/json_limits.h"
#include "engine/core/log.h"

using engine::Debug;
using engine::Str;
using nlohmann::json;

void ReportAssetFault(std::string_view file, std::string_view field, std::string_view what) {
  Debug::LogError(Str(file, ": ", field, ": ", what));
}

AssetReader::AssetReader(const json& j, std::string file) : json_(j), state_(&ownState_) {
  ownState_.file = std::move(file);
  if (!j.is_object()) FailAt("(top level)", "expected an object, found " + Describe(j));
}

// A nested reader borrows the state of another one, so a fault at any depth stops them all. That
// state must outlive this reader.
AssetReader::AssetReader(const json& j, State* state, std::string path)
    : json_(j), state_(state), path_(std::move(path)) {}

std::string AssetReader::PathOf(std::string_view key) const {
  return path_.empty() ? std::string(key) : Str(path_, ".", key);
}

void AssetReader::FailAt(const std::string& fullPath, std::string_view what) {
  if (state_->failed) return;  // only the first fault is reported
  state_->failed = true;
  ReportAssetFault(state_->file, fullPath, what);
}

void AssetReader::Fail(std::string_view key, std::string_view what) { FailAt(PathOf(key), what); }

// Null means an earlier fault, a missing required key or merely an absent optional one; Ok() tells
// failure from absence. The key is recorded even when absent, for WarnUnread.
const json* AssetReader::Find(std::string_view key, bool required) {
  if (!Ok()) return nullptr;
  read_.emplace_back(key);
  auto it = json_.find(key);
  if (it == json_.end()) {
    if (required) Fail(key, "missing");
    return nullptr;
  }
  return &*it;
}

void AssetReader::WarnUnread() const {
  // After a fault, Find stops recording keys, so known fields would be reported here as unknown.
  if (!Ok() || !json_.is_object()) return;
  for (const auto& [key, value] : json_.items()) {
    if (std::find(read_.begin(), read_.end(), key) == read_.end())
      Debug::LogWarning(Str(state_->file, ": ", PathOf(key), ": unknown field, ignored"));
  }
}

std::string AssetReader::Describe(const json& v) { return engine::DescribeJson(v, 40); }

AssetReader& AssetReader::InRange(std::string_view key, int& out, int lo, int hi, bool required) {
  // Works on a copy, so out changes only once the value has passed. The copy starts from out, so a
  // default left in place is range-checked too.
  int value = out;
  Read(key, value, required);
  if (!Ok()) return *this;
  if (value < lo || value > hi) {
    // An empty range, such as 0..-1 for an index into an empty list, rejects every value and gets
    // its own wording.
    Fail(key, hi < lo ? Str(value, " is out of range: there are none") : Str(value, " is out of range ", lo, "..", hi));
    return *this;
  }
  out = value;
  return *this;
}

AssetReader& AssetReader::Heading(std::string_view key, int& out) {
  int value = 0;
  Read(key, value, true);
  if (!Ok()) return *this;
  if (!IsValidHeading(value)) {
    // The literal is split because a hex escape takes in every hex digit after it: the 90 would
    // otherwise become part of \xB1.
    Fail(key, Str(value,
                  " is not one of 0, \xC2\xB1"
                  "90, \xC2\xB1"
                  "180, \xC2\xB1"
                  "270"));
    return *this;
  }
  out = value;
  return *this;
}

AssetReader& AssetReader::Size(std::string_view key, Vector2Int& out, bool required) {
  Vector2Int value = out;
  Read(key, value, required);
  if (!Ok()) return *this;
  if (value.x < 1 || value.y < 1) {
    Fail(key, Str("[", value.x, ", ", value.y, "]: both parts must be at least 1"));
    return *this;
  }
  out = value;
  return *this;
}

bool AssetReader::Convert(const json& v, int& out, Fault& f) {
  if (v.is_number_integer()) {
    // Unsigned values above the int64 range read as negative through get<int64_t>.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (fits) {
      out = static_cast<int>(v.get<std::int64_t>());
      return true;
    }
    f.what = Describe(v) + " is too large for an integer";
    return false;
  }
  f.what = "expected an integer, found " + Describe(v);
  return false;
}

namespace {
// The value as T when it has the right JSON type, else the fault "expected <what>".
template <class T>
bool Take(const json& v, bool rightType, const char* what, T& out, AssetReader::Fault& f) {
  // The type is tested first because get<T> throws on a mismatch, such as a string where a number
  // is wanted.
  if (rightType) {
    out = v.get<T>();
    return true;
  }
  // Appended piece by piece: chained operator+ here trips false bounds warnings in GCC 12.
  f.what = "expected ";
  f.what += what;
  f.what += ", found ";
  f.what += AssetReader::Describe(v);
  return false;
}
}  // namespace

bool AssetReader::Convert(const json& v, double& out, Fault& f) { return Take(v, v.is_number(), "a number", out, f); }

bool AssetReader::Convert(const json& v, float& out, Fault& f) { return Take(v, v.is_number(), "a number", out, f); }

bool AssetReader::Convert(const json& v, bool& out, Fault& f) {
  return Take(v, v.is_boolean(), "true or false", out, f);
}

bool AssetReader::Convert(const json& v, std::string& out, Fault& f) {
  return Take(v, v.is_string(), "a string", out, f);
}

bool AssetReader::Convert(const json& v, engine::Vector2& out, Fault& f) {
  // The size test must come first: indexing a const array past its end is undefined.
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
  }
  f.what = "expected a pair [x, y] of numbers, found " + Describe(v);
  return false;
}

bool AssetReader::Convert(const json& v, Vector2Int& out, Fault& f) {
  // The inner faults are dropped so that the message describes the whole pair. Use out only after
  // true: [3, "x"] sets x to 3 before y fails.
  Fault ignored;
  if (v.is_array() && v.size() == 2 && Convert(v[0], out.x, ignored) && Convert(v[1], out.y, ignored)) return true;
  f.what = "expected a pair [x, y] of integers, found " + Describe(v);
  return false;
}
