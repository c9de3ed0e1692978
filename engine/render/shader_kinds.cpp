/*
 * Holds the registry of shader programs and kinds, in which an entry's position is its id. The
 * first call to Table builds it with the engine's own entries; registration then appends, and
 * nothing is removed, so ids stay valid. Each registration also copies the fields needed per drawn
 * item into the flat arrays of ShaderKinds. A program has to be registered before a kind can refer
 * to it.
 */
#include "engine/render/shader_kinds.h"

#include "engine/core/log.h"
#include "engine/render/material_property_block.h"

namespace engine {

namespace {

// The soft circle of SoftCircleTexture, computed instead of sampled, and no discard, so
// the depth test can reject the hidden part under the object before any shading.
constexpr const char* kBlobShadowFs = R"(
void main() {
  float a = clamp((1.0 - length(vUV * 2.0 - 1.0)) / 0.6, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * a * a * (3.0 - 2.0 * a));
}
)";

// The test sees the alpha after the tint: 1/255 (about 0.0039) is discarded, 2/255 is kept.
constexpr const char* kSpriteFs = R"(
void main() {
  vec4 c = texture(uTex, vUV) * vColor;
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

constexpr const char* kLitFs = R"(
void main() { fragColor = vColor; }
)";

struct KindTable {
  std::vector<ShaderProgramDesc> programs;
  std::vector<ShaderKindInfo> kinds;

  KindTable() {
    // The order gives the engine's ids (ShaderKinds::k*Program, ShaderKind).
    // Their entries in ShaderKinds' flat tables are written where those are declared.
    programs.push_back({"lit", false, false, false, 1, kLitFs});
    // The values after the name are uv, extra, textured and opaqueRank. The last two must agree
    // with this program's entries in textured_ and opaqueRank_, because nothing copies them from
    // here.
    programs.push_back({"sprite", true, false, true, 2, kSpriteFs});
    programs.push_back({"blob shadow", true, false, false, 2, kBlobShadowFs});
    // Calls Resolve directly because Register would go through Table, which is still constructing
    // this object.
    kinds.push_back(Resolve({"LitColor", ShaderKinds::kLitProgram, VertexStyle::Lit, false, {}, {}}));
    kinds.push_back(Resolve({"UnlitSprite", ShaderKinds::kSpriteProgram, VertexStyle::Sprite, true,
                             {{"", Vector4(0, 0, 1, 1)}}, {}}));
  }

  // Expects at most kParams parameters, as the arrays have no further slots; Register checks this
  // beforehand. Slots past paramCount keep id 0 rather than -1, so readers must stop at
  // paramCount.
  static ShaderKindInfo Resolve(const ShaderKindDesc& desc) {
    ShaderKindInfo info;
    info.desc = desc;
    info.paramCount = static_cast<int>(desc.params.size());
    for (int i = 0; i < info.paramCount; ++i) {
      const ShaderKindDesc::Param& p = desc.params[static_cast<size_t>(i)];
      info.paramIds[static_cast<size_t>(i)] = p.property.empty() ? -1 : Shader::PropertyToID(p.property);
      info.fallbacks[static_cast<size_t>(i)] = p.fallback;
    }
    for (const auto& [property, value] : desc.defaults) info.defaults.emplace_back(Shader::PropertyToID(property), value);
    return info;
  }
};

KindTable& Table() {
  static KindTable r;
  return r;
}

}  // namespace

ShaderProgramId ShaderKinds::RegisterProgram(const ShaderProgramDesc& desc) {
  KindTable& r = Table();
  // Looking up the name before any check lets a repeat succeed even when the table is full. The
  // first description stays; a differing second one is ignored.
  for (size_t i = 0; i < r.programs.size(); ++i)
    if (r.programs[i].name == desc.name) return static_cast<ShaderProgramId>(i);
  if (desc.name.empty() || desc.fragment.empty()) {
    Debug::LogError(Str("Shader program \"", desc.name, "\": a program needs a name and a fragment stage"));
    return -1;
  }
  // The flat arrays have kMaxPrograms entries, so the next index must stay below that: with 16
  // registered, index 16 would be out of bounds.
  if (static_cast<int>(r.programs.size()) >= kMaxPrograms) {
    Debug::LogError(Str("Shader program \"", desc.name, "\": no room (", kMaxPrograms, " programs at most)"));
    return -1;
  }
  r.programs.push_back(desc);
  const auto id = r.programs.size() - 1;
  opaqueRank_[id] = static_cast<std::int8_t>(desc.opaqueRank);
  textured_[id] = desc.textured;
  return static_cast<ShaderProgramId>(id);
}

ShaderKind ShaderKinds::Register(const ShaderKindDesc& desc) {
  KindTable& r = Table();
  ShaderKind existing;
  if (Find(desc.name, existing)) return existing;
  // The first failing test supplies the message. A kind's index must fit in a byte: with 255 kinds
  // the next gets index 255, with 256 it is refused.
  const char* problem = nullptr;
  if (desc.name.empty()) problem = "a kind needs a name";
  else if (desc.program < 0 || desc.program >= ProgramCount()) problem = "its program is not registered";
  else if (desc.params.size() > static_cast<size_t>(ShaderKindInfo::kParams)) problem = "more than three parameters";
  else if (r.kinds.size() > 0xff) problem = "no room for more kinds";
  if (problem) {
    Debug::LogError(Str("Shader kind \"", desc.name, "\": ", problem));
    return ShaderKind::LitColor;
  }
  r.kinds.push_back(KindTable::Resolve(desc));
  const auto index = r.kinds.size() - 1;
  programOf_[index] = static_cast<std::uint8_t>(desc.program);
  transparent_[index] = desc.transparent;
  return static_cast<ShaderKind>(index);
}

// Names match exactly, including case; `kind` is left untouched when none does.
bool ShaderKinds::Find(std::string_view name, ShaderKind& kind) {
  const KindTable& r = Table();
  for (size_t i = 0; i < r.kinds.size(); ++i)
    if (r.kinds[i].desc.name == name) {
      kind = static_cast<ShaderKind>(i);
      return true;
    }
  return false;
}

// Entry 0 exists from construction on, so the fallback is always there. Don't hold the reference
// across a Register call, which may move the vector's entries; the same goes for the pointer from
// Name.
const ShaderKindInfo& ShaderKinds::Info(ShaderKind kind) {
  const KindTable& r = Table();
  const auto i = static_cast<size_t>(kind);
  return i < r.kinds.size() ? r.kinds[i] : r.kinds[0];
}

const char* ShaderKinds::Name(ShaderKind kind) { return Info(kind).desc.name.c_str(); }

int ShaderKinds::ProgramCount() { return static_cast<int>(Table().programs.size()); }

// The -1 of a failed RegisterProgram also lands on the lit program here.
const ShaderProgramDesc& ShaderKinds::Program(ShaderProgramId id) {
  const KindTable& r = Table();
  return id >= 0 && id < static_cast<int>(r.programs.size()) ? r.programs[static_cast<size_t>(id)] : r.programs[0];
}

}  // namespace engine
