#pragma once
// A sprite drawn as a textured quad in the world (a guide arrow over an object), facing the
// object's -Z like the Quad primitive, sized by the sprite's pixels per unit.
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();
  Ref<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  // World size of the quad before the transform's scale (1 x 1 without a sprite).
  Vector2 Size() const;
  // A shared unlit sprite material used when none is set.
  static Material* DefaultMaterial();
};

}  // namespace engine
