#include "game/render/game_shaders.h"

using engine::ShaderKind;
using engine::ShaderKindDesc;
using engine::ShaderKinds;
using engine::ShaderProgramDesc;
using engine::Vector4;

namespace {

// The lot's pattern: the vertex colour is the lit asphalt, vExtra the lit line colour
// (rgb) and the blend coefficient (a). Each tile holds three bays: separators across x,
// end lines at both z edges.
constexpr const char* kParkingPatternFs = R"(
float Line(float coord, float halfWidth) {
  // Closeness to the nearest integer, antialiased by the coordinate's screen rate.
  float f = abs(fract(coord + 0.5) - 0.5);
  float w = fwidth(coord);
  return 1.0 - smoothstep(halfWidth - w, halfWidth + w, f);
}

void main() {
  float bays = Line(vUV.x * 3.0, 0.035);
  float ends = max(1.0 - smoothstep(0.02, 0.03, fract(vUV.y)), smoothstep(0.97, 0.98, fract(vUV.y)));
  float mask = max(bays, ends) * (1.0 - vExtra.w);
  fragColor = vec4(mix(vColor.rgb, vExtra.rgb, mask), vColor.a);
}
)";

struct Kinds {
  ShaderKind carBody, parkingPattern;
};

const Kinds& Registered() {
  static const Kinds kinds = [] {
    Kinds k;
    // The body differs from a lit colour only in the colour the merge computes: it shares
    // the lit program, so bodies batch with everything else lit.
    k.carBody = ShaderKinds::Register({"CarBody",
                                       ShaderKinds::kLitProgram,
                                       engine::VertexStyle::LitTinted,
                                       false,
                                       {{GameShaders::kAlbedo, Vector4(0.f)}, {GameShaders::kGrayscaleIntensity, Vector4(0.f)}},
                                       {}});
    // The pattern covers much of the screen and hides the asphalt below: it draws first.
    ShaderProgramDesc pattern{"parking pattern", true, true, false, 0, kParkingPatternFs};
    k.parkingPattern = ShaderKinds::Register({"ParkingPattern",
                                              ShaderKinds::RegisterProgram(pattern),
                                              engine::VertexStyle::LitTwoTone,
                                              false,
                                              {{GameShaders::kTiling, Vector4(1, 1, 0, 0)},
                                               {GameShaders::kBlendCoef, Vector4(0.f)},
                                               {GameShaders::kLineColor, Vector4(1.f)}},
                                              // A new pattern shows its bays painted.
                                              {{GameShaders::kLineColor, Vector4(0.95f, 0.95f, 0.95f, 1.f)},
                                               {GameShaders::kTiling, Vector4(1, 1, 0, 0)}}});
    return k;
  }();
  return kinds;
}

}  // namespace

void GameShaders::Register() { Registered(); }
ShaderKind GameShaders::CarBody() { return Registered().carBody; }
ShaderKind GameShaders::ParkingPattern() { return Registered().parkingPattern; }
