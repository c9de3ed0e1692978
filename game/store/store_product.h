#pragma once
// Shop products: the four skin kinds the shop sells, as authored in the store database.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resources.h"

enum class StoreProductType { CharacterSkin = 0, EnvironmentSkin = 1, PeopleSkin = 2, CharacterParticleSkin = 3 };
enum class StorePageName { Page1 = 0, Page2 = 1 };
enum class BehaviourType { Default = 0, Dummy = 1 };

// The category's name in analytics reports: "cars", "theme", "character", "track" ("wrong"
// for a value outside the four).
const char* StoreCategoryName(StoreProductType type);

class StoreProduct : public engine::ScriptableObject {
 public:
  ~StoreProduct() override = default;

  int id = 0;
  std::string productName;
  std::string unlockedIcon, lockedIcon, previewSprite;  // sprite names
  engine::Color storeBackgroundColor{1, 1, 1, 1};
  StorePageName page = StorePageName::Page1;
  StoreProductType type = StoreProductType::CharacterSkin;
  BehaviourType behaviourType = BehaviourType::Default;
  bool isDefault = false;
  std::vector<std::pair<std::string, std::string>> specialFields;

  std::string GetSpecialFieldValue(const std::string& name) const;
  void SetSpecialFieldValue(const std::string& name, const std::string& value);

  virtual void Init() {}
  virtual bool IsAvailable() const { return true; }
  virtual bool IsUnlocked() const { return false; }
  virtual bool CanBeUnlocked() const { return false; }
  virtual void Unlock() {}

  // Builds the product of the kind named by "type"; nullptr (logged) when the entry is bad.
  static std::unique_ptr<StoreProduct> FromJson(const nlohmann::json& j, const std::string& where);

 protected:
  explicit StoreProduct(StoreProductType t) : type(t) {}
};

// The skins share their ownership rule: owned when the shop's save data lists the id.
class SkinProduct : public StoreProduct {
 public:
  bool IsUnlocked() const override;
  bool CanBeUnlocked() const override { return true; }

 protected:
  using StoreProduct::StoreProduct;
};

class CarSkinProduct final : public SkinProduct {
 public:
  CarSkinProduct() : SkinProduct(StoreProductType::CharacterSkin) {}
  // Car templates by car-kind slot, as resource paths.
  std::vector<std::string> movableTemplates;
  const engine::Prefab* GetMovableObject(int index) const;
  void Unlock() override;
};

class EnvironmentSkinProduct final : public SkinProduct {
 public:
  EnvironmentSkinProduct() : SkinProduct(StoreProductType::EnvironmentSkin) {}
  std::string skinTemplate;
  std::vector<std::string> obstacleModels;  // obstacle templates for kinds 0..8
  const engine::Prefab* SkinTemplate() const { return engine::Resources::LoadPrefab(skinTemplate); }
  const engine::Prefab* ObstacleTemplate(int kind) const;
  void Unlock() override;
};

class PeopleSkinProduct final : public SkinProduct {
 public:
  PeopleSkinProduct() : SkinProduct(StoreProductType::PeopleSkin) {}
  std::string skinTemplate;
  const engine::Prefab* SkinTemplate() const { return engine::Resources::LoadPrefab(skinTemplate); }
  void Unlock() override;
};

class CarParticleProduct final : public SkinProduct {
 public:
  CarParticleProduct() : SkinProduct(StoreProductType::CharacterParticleSkin) {}
  std::string carParticleTemplate;
  const engine::Prefab* CarParticleTemplate() const { return engine::Resources::LoadPrefab(carParticleTemplate); }
  void Unlock() override;
};

// Where an unlocked skin goes: the level flow puts it on the board. The flow installs these
// when its code is linked (game/level/game_controller.cpp), so the shop includes nothing of
// it; without a flow an unlocked skin is only owned.
struct SkinUnlockTargets {
  void (*car)(CarSkinProduct*) = nullptr;
  void (*environment)(EnvironmentSkinProduct*) = nullptr;
  void (*people)(PeopleSkinProduct*) = nullptr;
  void (*particle)(CarParticleProduct*) = nullptr;
};
// Returns true, so the flow can install them at static initialisation.
bool SetSkinUnlockTargets(const SkinUnlockTargets& targets);
