#pragma once
// The game's shader kinds, registered with the renderer (engine/render/shader_kinds.h) at
// start-up, before any material file names them. What each one reads:
//   CarBody         "_Color", "_Albedo" (added colour), "_GrayscaleIntensity" (0 colour … 1 grey)
//   ParkingPattern  "_Color", "_LineColor", "_Tiling" (bays across x, rows along z, scale and
//                   offset), "_BlendCoef" (0 shows the painted bays, 1 the lot clear of them)
#include "engine/render/shader_kinds.h"

class GameShaders {
 public:
  static constexpr const char* kAlbedo = "_Albedo";
  static constexpr const char* kGrayscaleIntensity = "_GrayscaleIntensity";
  static constexpr const char* kTiling = "_Tiling";
  static constexpr const char* kBlendCoef = "_BlendCoef";
  static constexpr const char* kLineColor = "_LineColor";

  // Registers both kinds and the pattern's program; again changes nothing.
  static void Register();
  // The kinds (registered on first use).
  static engine::ShaderKind CarBody();
  static engine::ShaderKind ParkingPattern();
};
