/*
 * Builds the shop's products from JSON entries and carries out what a product can do: look up its
 * templates, report ownership and hand itself over once unlocked. FromJson checks an entry,
 * creates the class its type number selects, then fills the fields all kinds share. Ownership is
 * not stored in the product but asked of StoreController by id. Unlock passes the product to a
 * function in one shared set of targets, which SetSkinUnlockTargets replaces as a whole; a null
 * target makes Unlock do nothing.
 */
#include "game/store/store_product.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/tween/tween.h"
#include "game/store/store_controller.h"

using engine::Debug;
using engine::Str;

// An absent field and one stored as empty text give the same empty result.
std::string StoreProduct::GetSpecialFieldValue(const std::string& name) const {
  for (auto& [k, v] : specialFields)
    if (k == name) return v;
  return {};
}

// An existing name keeps its place and takes the new value, so when FromJson reads a name twice
// the later value wins.
void StoreProduct::SetSpecialFieldValue(const std::string& name, const std::string& value) {
  for (auto& [k, v] : specialFields) {
    if (k == name) {
      v = value;
      return;
    }
  }
  specialFields.emplace_back(name, value);
}

bool SkinProduct::IsUnlocked() const { return StoreController::IsProductUnlocked(id); }

// A slot outside the list gives null before the cast to an unsigned index could turn -1 into a
// huge one.
const engine::Prefab* CarSkinProduct::GetMovableObject(int index) const {
  if (index < 0 || index >= static_cast<int>(movableTemplates.size())) return nullptr;
  return engine::Resources::LoadPrefab(movableTemplates[static_cast<size_t>(index)]);
}

const engine::Prefab* EnvironmentSkinProduct::ObstacleTemplate(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(obstacleModels.size())) return nullptr;
  return engine::Resources::LoadPrefab(obstacleModels[static_cast<size_t>(kind)]);
}

namespace {
// The static inside the function is built on first use, so targets can be installed during another
// source's static initialisation, whatever the order.
SkinUnlockTargets& UnlockTargets() {
  static SkinUnlockTargets targets;
  return targets;
}
}  // namespace

bool SetSkinUnlockTargets(const SkinUnlockTargets& targets) {
  UnlockTargets() = targets;
  return true;
}

// Cars and trails are handed over at once, while environments and pedestrians wait for the next
// frame.
void CarSkinProduct::Unlock() {
  if (auto* car = UnlockTargets().car) car(this);
}
void EnvironmentSkinProduct::Unlock() {
  ::Tween::NextFrame([this] {
    // The target is read when the frame comes, not when Unlock was called. The callback holds a
    // bare this, so the product must still exist by then.
    if (auto* environment = UnlockTargets().environment) environment(this);
  });
}
void PeopleSkinProduct::Unlock() {
  ::Tween::NextFrame([this] {
    if (auto* people = UnlockTargets().people) people(this);
  });
}
void CarParticleProduct::Unlock() {
  if (auto* particle = UnlockTargets().particle) particle(this);
}

namespace {
// The colour is written only after every element has proved to be a number, so a failed read
// leaves it as it was. Three numbers give alpha 1.
bool ReadColor(const nlohmann::json& j, engine::Color& c) {
  if (!j.is_array() || j.size() < 3) return false;
  for (auto& v : j)
    if (!v.is_number()) return false;
  c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.f};
  return true;
}
// Entries that are not text are dropped and later ones move up: ["a", 5, "b"] puts "b" at index 1.
// A missing key gives an empty list.
std::vector<std::string> Strings(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  if (auto it = j.find(key); it != j.end() && it->is_array())
    for (auto& s : *it)
      if (s.is_string()) out.push_back(s.get<std::string>());
  return out;
}
}  // namespace

std::unique_ptr<StoreProduct> StoreProduct::FromJson(const nlohmann::json& j, const std::string& where) {
  // Logs the entry's path with the field, then yields the null pointer that each failing check
  // returns.
  auto fail = [&](const std::string& field, const std::string& what) {
    Debug::LogError(Str(where, ".", field, ": ", what));
    return std::unique_ptr<StoreProduct>();
  };
  if (!j.is_object()) return fail("", "is not an object");
  if (!j.contains("id") || !j["id"].is_number_integer()) return fail("id", "missing or not an integer");
  if (!j.contains("type") || !j["type"].is_number_integer()) return fail("type", "missing or not an integer");
  int type = j["type"].get<int>();
  std::unique_ptr<StoreProduct> p;
  switch (type) {
    case 0: {
      auto c = std::make_unique<CarSkinProduct>();
      c->movableTemplates = Strings(j, "movableTemplates");
      p = std::move(c);
      break;
    }
    case 1: {
      auto e = std::make_unique<EnvironmentSkinProduct>();
      e->skinTemplate = j.value("skinTemplate", "");
      e->obstacleModels = Strings(j, "obstacleModels");
      p = std::move(e);
      break;
    }
    case 2: {
      auto s = std::make_unique<PeopleSkinProduct>();
      s->skinTemplate = j.value("skinTemplate", "");
      p = std::move(s);
      break;
    }
    case 3: {
      auto s = std::make_unique<CarParticleProduct>();
      s->carParticleTemplate = j.value("carParticleTemplate", "");
      p = std::move(s);
      break;
    }
    default: return fail("type", Str(type, " is not one of 0, 1, 2, 3"));
  }
  p->id = j["id"].get<int>();
  p->productName = j.value("productName", "");
  p->unlockedIcon = j.value("unlockedIcon", "");
  p->lockedIcon = j.value("lockedIcon", "");
  p->previewSprite = j.value("previewSprite", "");
  // An absent colour keeps the white default, while a malformed one rejects the whole product.
  if (j.contains("storeBackgroundColor") && !ReadColor(j["storeBackgroundColor"], p->storeBackgroundColor))
    return fail("storeBackgroundColor", "is not [r, g, b] or [r, g, b, a]");
  int page = j.value("page", 0);
  // Checked before the cast, so the enum holds only its two named pages.
  if (page != 0 && page != 1) return fail("page", Str(page, " is not 0 or 1"));
  p->page = static_cast<StorePageName>(page);
  // Unlike the page, an unexpected number is not an error here: anything but 1 becomes Default.
  p->behaviourType = static_cast<BehaviourType>(j.value("behaviourType", 0) == 1 ? 1 : 0);
  p->isDefault = j.value("isDefault", false);
  if (j.contains("specialFields")) {
    const auto& fields = j["specialFields"];
    if (!fields.is_array()) return fail("specialFields", "is not a list of {\"name\", \"value\"} pairs");
    for (const auto& f : fields) {
      // A missing "value" is read as a JSON null, which fails the text test like a value of the
      // wrong type.
      if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.value("value", nlohmann::json()).is_string())
        return fail("specialFields", "holds an entry that is not {\"name\": text, \"value\": text}");
      p->SetSpecialFieldValue(f["name"].get<std::string>(), f["value"].get<std::string>());
    }
  }
  p->name = p->productName;
  return p;
}

// The switch has no default, so a compiler can warn when a new category lacks a name here.
const char* StoreCategoryName(StoreProductType type) {
  switch (type) {
    case StoreProductType::CharacterSkin: return "cars";
    case StoreProductType::EnvironmentSkin: return "theme";
    case StoreProductType::PeopleSkin: return "character";
    case StoreProductType::CharacterParticleSkin: return "track";
  }
  return "wrong";
}
