/*
 * Loads the UI configuration from JSON and finds sprites in it by name. Loading flattens each
 * atlas and its list of sprite names into one vector of pairs; lookup scans that vector from the
 * front, and an entry becomes a Sprite object through a replaceable static resolver.
 */
#include "data/ui_config.h"

#include "data/asset_reader.h"
#include "engine/core/log.h"

std::function<engine::Sprite*(const AtlasSprite&)> UIConfig::spriteResolver;

// The returned pointer aims into `sprites`, so it lasts only until that vector changes or the
// config is destroyed.
const AtlasSprite* UIConfig::GetSpriteByName(std::string_view spriteName) const {
  if (spriteName.empty()) return nullptr;
  for (const AtlasSprite& entry : sprites)
    if (entry.sprite == spriteName) return &entry;
  engine::Debug::LogError(engine::Str("Could not found sprite: ", spriteName));
  return nullptr;
}

engine::Sprite* UIConfig::Resolve(const AtlasSprite& entry) { return spriteResolver ? spriteResolver(entry) : nullptr; }

std::unique_ptr<UIConfig> UIConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  using F = AssetReader::Field<UIConfig, std::string>;
  static constexpr F kPages[] = {{"Main", &UIConfig::main},         {"Settle", &UIConfig::settle},
                                 {"Settings", &UIConfig::settings}, {"Defeat", &UIConfig::defeat},
                                 {"FlyCoin", &UIConfig::flyCoin},   {"Present", &UIConfig::present},
                                 {"SignIn", &UIConfig::signIn},     {"Emoji", &UIConfig::emoji}};
  auto c = std::make_unique<UIConfig>();
  AssetReader r(j, file);
  r.Fields(*c, kPages, true);
  r.Each("spriteAtlas", [&](AssetReader& e, std::size_t) {
    std::string atlas;
    std::vector<std::string> names;
    e.Required("name", atlas).Required("sprites", names);
    c->spriteAtlas.push_back(atlas);
    // An atlas "a" with names x and y appends {a, x} and {a, y}: the atlas name is copied per
    // entry, each sprite name moved.
    for (std::string& n : names) c->sprites.push_back({atlas, std::move(n)});
  });
  return r.Finish(std::move(c));
}
