/*
 * Turns one draw item's mesh into world-space, already lit vertices at the end of a batch's shared
 * arrays. Lighting::FromSettings gathers the light as plain values, AppendMerged applies them per
 * vertex, and PackBytes squeezes each colour into 32 bits. The shader kind's vertex style decides
 * what goes into colour, uv and extra.
 */
#include "engine/render/merged_vertices.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"

namespace engine {

Lighting Lighting::FromSettings() {
  // Negated because shading needs the direction towards the light, not the way it travels.
  return {-glm::normalize(RenderSettings::lightDirection),
          Vector3(RenderSettings::lightColor.r, RenderSettings::lightColor.g, RenderSettings::lightColor.b) *
              RenderSettings::lightIntensity,
          Vector3(RenderSettings::ambientLight.r, RenderSettings::ambientLight.g, RenderSettings::ambientLight.b)};
}

std::uint32_t PackBytes(const Vector4& c) {
  // Adding 0.5 rounds to nearest, as the cast truncates: 0.5 gives 128. Clamping first keeps an
  // overbright channel out of its neighbour's byte.
  auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return b(c.x) | (b(c.y) << 8) | (b(c.z) << 16) | (b(c.w) << 24);
}

void AppendMerged(const DrawItem& item, const Instance& in, const Lighting& lit, std::vector<MergedVertex>& vertices,
                  std::vector<std::uint32_t>& indices) {
  const Mesh& mesh = *item.mesh;
  const Matrix4x4& m = in.model;
  const Vector3 c0(m[0]), c1(m[1]), c2(m[2]), t(m[3]);
  // The cofactor matrix is the inverse transpose up to scale: right for scaled parts.
  const glm::mat3 normalMatrix(glm::cross(c1, c2), glm::cross(c2, c0), glm::cross(c0, c1));
  const VertexStyle style = ShaderKinds::Info(item.kind).desc.vertices;
  Vector3 base(in.color);
  if (style == VertexStyle::LitTinted) {
    base += Vector3(in.p0);
    float grey = glm::dot(base, Vector3(0.299f, 0.587f, 0.114f));
    base = glm::mix(base, Vector3(grey), std::clamp(in.p1.x, 0.f, 1.f));
  }
  const std::uint32_t spriteColor = PackBytes(in.color);
  // Must be read before the loop grows the array.
  const auto first = static_cast<std::uint32_t>(vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    MergedVertex& out = vertices.emplace_back();
    out.position = c0 * v.position.x + c1 * v.position.y + c2 * v.position.z + t;
    if (style == VertexStyle::Sprite) {
      out.color = spriteColor;
      // Mesh uv 0 maps to p0.xy and 1 to p0.zw: from 0.25 to 0.5, a u of 0.5 gives 0.375.
      out.uv = Vector2(in.p0.x + (in.p0.z - in.p0.x) * v.uv.x, in.p0.y + (in.p0.w - in.p0.y) * v.uv.y);
      out.extra = 0;
      continue;
    }
    Vector3 n = normalMatrix * v.normal;
    float len2 = glm::dot(n, n);
    // The normal still carries the model's scale, so its length is divided out here; a zero normal
    // gets ambient light only.
    float d = len2 > 0.f ? std::max(glm::dot(n, lit.toLight), 0.f) / std::sqrt(len2) : 0.f;
    Vector3 light = lit.ambient + lit.light * d;
    out.color = PackBytes(Vector4(base * light, in.color.w));
    if (style == VertexStyle::LitTwoTone) {
      // Scale (xy) and offset (zw), so a pattern's lines can sit where the game wants them.
      out.uv = v.uv * glm::max(Vector2(in.p0), Vector2(0.001f)) + Vector2(in.p0.z, in.p0.w);
      out.extra = PackBytes(Vector4(Vector3(in.p2) * light, in.p1.x));
    } else {
      out.uv = v.uv;
      out.extra = 0;
    }
  }
  // Mesh indices count from the mesh's own first vertex: with 4 vertices already merged, index 2
  // becomes 6.
  for (std::uint32_t i : mesh.indices) indices.push_back(first + i);
}

}  // namespace engine
