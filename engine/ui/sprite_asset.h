#pragma once
// A numbered, named set of sprites for inline sprites in text: "<sprite=3>" or
// "<sprite name="heart_eyes">".
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class SpriteAsset {
 public:
  std::vector<Sprite*> sprites;  // not owned
  std::vector<std::string> names;

  void Add(Sprite* sprite, const std::string& name) {
    sprites.push_back(sprite);
    names.push_back(name);
  }
  Sprite* Get(int index) const {
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(index)] : nullptr;
  }
  int IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  }
  int count() const { return static_cast<int>(sprites.size()); }
};

}  // namespace engine
