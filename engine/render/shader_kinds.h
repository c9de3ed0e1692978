#pragma once
// Shader kinds and the programs that draw them. A material names its kind (the "shader"
// of its file); the kind says which program draws it, which of the material's properties
// the draw reads and how the merge writes its vertices. The engine brings a lit colour,
// an unlit sprite and the blob shadow; a game registers its own kinds and programs at
// start-up, before the first material names them. Registering again under a name already
// taken returns what that name has: a second boot in one process changes nothing.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A registered kind's index; the engine's own come first. Within one program, batches
// order kinds by index.
//   LitColor     "_Color"
//   UnlitSprite  "_Color" times the main texture, alpha blended
enum class ShaderKind : std::uint8_t { LitColor = 0, UnlitSprite = 1 };

// A registered program's index (the engine's: 0 lit, 1 sprite, 2 blob shadow).
using ShaderProgramId = int;

// How the merge (merged_vertices.h) writes a kind's vertices from its instance: the
// colour and the parameters p0..p2 the kind reads.
enum class VertexStyle : std::uint8_t {
  Lit,         // the colour, lit per vertex
  LitTinted,   // the colour plus p0, greyed by p1.x (0 the colour … 1 grey), lit
  LitTwoTone,  // the colour lit, uv scaled by p0.xy and offset by p0.zw; the extra
               // attribute a second colour p2 lit, its alpha p1.x
  Sprite,      // unlit: the colour, uv inside the rectangle p0 (x0, y0, x1, y1)
};

// A program the scene draws with. Its fragment stage is `fragment` (functions and main),
// placed after the inputs it may read: `in vec4 vColor`, `in vec2 vUV` with `uv`,
// `in vec4 vExtra` with `extra`, and `uniform sampler2D uTex`; it writes `fragColor`.
struct ShaderProgramDesc {
  std::string name;
  bool uv = false;
  bool extra = false;
  bool textured = false;  // reads its batch's texture: batches split where the texture changes
  int opaqueRank = 1;     // opaque batches of a lower rank draw first
  std::string fragment;
};

struct ShaderKindDesc {
  std::string name;  // as material files name it
  ShaderProgramId program = 0;
  VertexStyle vertices = VertexStyle::Lit;
  bool transparent = false;  // always drawn in the transparent pass
  // What the draw reads into p0..p2, in order: a property, and what a material without it
  // reads (no property: always the fallback). Parameters not named stay zero.
  struct Param {
    std::string property;
    Vector4 fallback{0.f};
  };
  std::vector<Param> params;
  // The values a new material of the kind starts with.
  std::vector<std::pair<std::string, Vector4>> defaults;
};

// A registered kind with its property names looked up (what hot paths read).
struct ShaderKindInfo {
  ShaderKindDesc desc;
  static constexpr int kParams = 3;
  int paramCount = 0;
  std::array<int, kParams> paramIds{};  // -1: the fallback only
  std::array<Vector4, kParams> fallbacks{};
  std::vector<std::pair<int, Vector4>> defaults;
};

class ShaderKinds {
 public:
  static constexpr int kMaxPrograms = 16;
  static constexpr ShaderProgramId kLitProgram = 0, kSpriteProgram = 1, kBlobShadowProgram = 2;

  // The new program's id; -1 (logged) when the name is empty or the table is full. A name
  // already registered returns its id.
  static ShaderProgramId RegisterProgram(const ShaderProgramDesc& desc);
  // The new kind; LitColor (logged) when the desc is unusable (no name, an unknown
  // program, more than three parameters). A name already registered returns its kind.
  static ShaderKind Register(const ShaderKindDesc& desc);

  // The kind a material file names; false when no kind has that name.
  static bool Find(std::string_view name, ShaderKind& kind);
  // An unregistered kind reads as LitColor.
  static const ShaderKindInfo& Info(ShaderKind kind);
  static const char* Name(ShaderKind kind);
  static int ProgramCount();
  // An unknown id reads as the lit program.
  static const ShaderProgramDesc& Program(ShaderProgramId id);

  // What the draw order and the batching read for every item, kept in flat tables (the
  // engine's entries constant-initialised): an unregistered kind reads as the lit program.
  static ShaderProgramId ProgramOf(ShaderKind kind) { return programOf_[static_cast<std::uint8_t>(kind)]; }
  static int OpaqueRank(ShaderProgramId id) { return opaqueRank_[static_cast<size_t>(id) % kMaxPrograms]; }
  static bool Textured(ShaderProgramId id) { return textured_[static_cast<size_t>(id) % kMaxPrograms]; }
  static bool Transparent(ShaderKind kind) { return transparent_[static_cast<std::uint8_t>(kind)]; }

 private:
  static inline std::array<std::uint8_t, 256> programOf_{kLitProgram, kSpriteProgram};
  static inline std::array<std::int8_t, kMaxPrograms> opaqueRank_{1, 2, 2};
  static inline std::array<bool, kMaxPrograms> textured_{false, true, false};
  static inline std::array<bool, 256> transparent_{false, true};
};

}  // namespace engine
