#pragma once
// The page templates and sprite atlases of the game's screens: resource "UIConfig".
// Templates are resource paths; sprites are named, and the UI resolves a name to a
// Sprite object through `spriteResolver`.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources.h"

namespace engine {
class Sprite;
}

// A sprite by name, and the atlas that holds it.
struct AtlasSprite {
  std::string atlas;
  std::string sprite;
};

class UIConfig : public engine::ScriptableObject {
 public:
  // Resource paths of the page templates.
  std::string main, settle, settings, defeat, flyCoin, present, signIn, emoji;
  std::vector<std::string> spriteAtlas;  // atlas names, in lookup order
  // Every sprite of every atlas, grouped by atlas in `spriteAtlas` order.
  std::vector<AtlasSprite> sprites;

  const engine::Prefab* Main() const { return engine::Resources::LoadPrefab(main); }
  const engine::Prefab* Settle() const { return engine::Resources::LoadPrefab(settle); }
  const engine::Prefab* Settings() const { return engine::Resources::LoadPrefab(settings); }
  const engine::Prefab* Defeat() const { return engine::Resources::LoadPrefab(defeat); }
  const engine::Prefab* FlyCoin() const { return engine::Resources::LoadPrefab(flyCoin); }
  const engine::Prefab* Present() const { return engine::Resources::LoadPrefab(present); }
  const engine::Prefab* SignIn() const { return engine::Resources::LoadPrefab(signIn); }
  const engine::Prefab* Emoji() const { return engine::Resources::LoadPrefab(emoji); }

  // The first atlas entry with this name; nullptr for an empty name, and nullptr with the
  // error "Could not found sprite: <name>" when no atlas has it.
  const AtlasSprite* GetSpriteByName(std::string_view spriteName) const;
  // The Sprite object of an entry through the UI's resolver (nullptr without one).
  static engine::Sprite* Resolve(const AtlasSprite& entry);
  static std::function<engine::Sprite*(const AtlasSprite&)> spriteResolver;

  static std::unique_ptr<UIConfig> FromJson(const nlohmann::json& j, const std::string& file);
};
