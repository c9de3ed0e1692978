#pragma once
// A batch's items merged into one vertex buffer on the CPU: vertices in world space, lit
// already (one directional light plus ambient, per vertex), so a batch is one plain draw.
// A software rasteriser runs its vertex stage per instance, which made instancing cost
// more than the merging.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_queue.h"

namespace engine {

// 28 bytes: colours as bytes, since the frame target holds bytes anyway.
struct MergedVertex {
  Vector3 position;     // world space
  std::uint32_t color;  // lit, RGBA bytes in memory order
  Vector2 uv;
  std::uint32_t extra;  // pattern: lit line colour and blend coefficient
};

struct Lighting {
  Vector3 toLight{0.f};
  Vector3 light{0.f};  // colour times intensity
  Vector3 ambient{0.f};
  bool operator==(const Lighting&) const = default;
  // The scene's light as RenderSettings has it now.
  static Lighting FromSettings();
};

// RGBA bytes in memory order, each channel clamped to 0..1.
std::uint32_t PackBytes(const Vector4& c);

// Appends the item's mesh in world space, lit, to the merged arrays.
void AppendMerged(const DrawItem& item, const Instance& in, const Lighting& lit, std::vector<MergedVertex>& vertices,
                  std::vector<std::uint32_t>& indices);

}  // namespace engine
