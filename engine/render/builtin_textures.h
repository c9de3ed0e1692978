#pragma once
// Small textures the renderer and default materials share (built once, never freed).
#include "engine/render/texture.h"

namespace engine {

// White with a round alpha falloff: soft particles and blob shadows.
Texture2D* SoftCircleTexture();
// One opaque white texel: untextured draws.
Texture2D* WhiteTexture();

}  // namespace engine
