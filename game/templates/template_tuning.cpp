/*
 * Loads a template's JSON tuning once per name and answers typed lookups by dotted key, each with
 * a built-in fallback. Get fills a shared cache; the typed getters go through Find, check the
 * value's type, and report a bad one through Complain. A missing key is silent, while a present
 * value of the wrong type is logged, so a partial file is fine and a mistake is visible. Reload
 * empties the cache and ends the life of every object handed out.
 */
#include "game/templates/template_tuning.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

using namespace engine;

namespace {
// A local static is built on first use, so the cache is ready whenever Get is first called.
std::map<std::string, std::unique_ptr<TemplateTuning>>& Cache() {
  static std::map<std::string, std::unique_ptr<TemplateTuning>> cache;
  return cache;
}

// Checks length and element types together, so callers can read the entries by index without
// further tests.
bool NumberList(const nlohmann::json& j, size_t minSize, size_t maxSize) {
  if (!j.is_array() || j.size() < minSize || j.size() > maxSize) return false;
  return std::all_of(j.begin(), j.end(), [](const nlohmann::json& v) { return v.is_number(); });
}
}  // namespace

TemplateTuning::TemplateTuning(nlohmann::json root, std::string file)
    : root_(std::make_unique<const nlohmann::json>(std::move(root))), file_(std::move(file)) {}
TemplateTuning::~TemplateTuning() = default;

// The reference stays valid as more names are added, until Reload.
const TemplateTuning& TemplateTuning::Get(const std::string& name) {
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it != cache.end()) return *it->second;
  const std::string path = "Templates/" + name;
  const std::string file = Resources::FileNameOf(path);
  std::optional<nlohmann::json> j = Resources::LoadJson(path);
  // A failed load is cached as an empty object, so every lookup falls back and the file isn't
  // tried or reported again before a Reload.
  nlohmann::json root = nlohmann::json::object();
  if (!j) {
    Debug::LogWarning(Str(file, ": missing or unreadable; the template uses its built-in values"));
  } else if (!j->is_object()) {
    Debug::LogError(Str(file, ": is not an object; the template uses its built-in values"));
  } else {
    root = std::move(*j);
  }
  auto [pos, inserted] = cache.emplace(name, std::make_unique<TemplateTuning>(std::move(root), file));
  (void)inserted;
  return *pos->second;
}

// References from earlier Get calls dangle after this; callers must fetch them again, which
// rereads the files.
void TemplateTuning::Reload() { Cache().clear(); }

// Walks one dotted part at a time: "looks.2.shirt" takes member "looks", then entry 2, then member
// "shirt". Returns null as soon as a part doesn't match; the pointer belongs to this object.
const nlohmann::json* TemplateTuning::Find(const std::string& key) const {
  const nlohmann::json* node = root_.get();
  size_t start = 0;
  while (start <= key.size()) {
    size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (node->is_array()) {
      // A list entry by its index ("looks.2.shirt").
      char* end = nullptr;
      const unsigned long index = std::strtoul(part.c_str(), &end, 10);
      // The whole part must be a number: "2x" stops early and is refused, and an empty part would
      // otherwise read as 0. "-1" wraps to a huge value and fails the range test.
      if (part.empty() || *end != '\0' || index >= node->size()) return nullptr;
      node = &(*node)[index];
    } else {
      // A plain value reached with parts still to go counts as a missing key, not as an error.
      if (!node->is_object()) return nullptr;
      auto it = node->find(part);
      if (it == node->end()) return nullptr;
      node = &*it;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node;
}

// Logs once per key, so a getter called repeatedly doesn't flood the log.
void TemplateTuning::Complain(const std::string& key, const char* expected) const {
  if (std::find(complained_.begin(), complained_.end(), key) != complained_.end()) return;
  complained_.push_back(key);
  Debug::LogError(Str(file_, ": ", key, ": is not ", expected, "; the built-in value is used"));
}

float TemplateTuning::Float(const std::string& key, float fallback) const {
  const nlohmann::json* j = Find(key);
  if (!j) return fallback;
  // Whole numbers pass too, so 2 reads as 2.0. An explicit null counts as present and is reported.
  if (!j->is_number()) {
    Complain(key, "a number");
    return fallback;
  }
  return j->get<float>();
}

int TemplateTuning::Int(const std::string& key, int fallback) const {
  const nlohmann::json* j = Find(key);
  if (!j) return fallback;
  // Stricter than Float: 3.0 is stored as a floating value and is refused.
  if (!j->is_number_integer()) {
    Complain(key, "an integer");
    return fallback;
  }
  return j->get<int>();
}

bool TemplateTuning::Bool(const std::string& key, bool fallback) const {
  const nlohmann::json* j = Find(key);
  if (!j) return fallback;
  if (!j->is_boolean()) {
    Complain(key, "true or false");
    return fallback;
  }
  return j->get<bool>();
}

Vector3 TemplateTuning::Vec3(const std::string& key, const Vector3& fallback) const {
  const nlohmann::json* j = Find(key);
  if (!j) return fallback;
  if (!NumberList(*j, 3, 3)) {
    Complain(key, "[x, y, z]");
    return fallback;
  }
  return {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
}

Color TemplateTuning::Color(const std::string& key, const engine::Color& fallback) const {
  const nlohmann::json* j = Find(key);
  if (!j) return fallback;
  // Alpha may be left out and is then 1. Channel values aren't limited to 0..1 here.
  if (!NumberList(*j, 3, 4)) {
    Complain(key, "[r, g, b] or [r, g, b, a]");
    return fallback;
  }
  return {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), j->size() > 3 ? (*j)[3].get<float>() : 1.f};
}

std::string TemplateTuning::String(const std::string& key, const std::string& fallback) const {
  const nlohmann::json* j = Find(key);
  if (!j) return fallback;
  if (!j->is_string()) {
    Complain(key, "a string");
    return fallback;
  }
  return j->get<std::string>();
}

// Gives 0 for a missing key, an empty list or a value that isn't a list, without logging, so it
// can also test whether an optional list is there.
size_t TemplateTuning::Count(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  return j && j->is_array() ? j->size() : 0;
}
