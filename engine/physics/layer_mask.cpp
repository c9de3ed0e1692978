/*
 * Holds one process-wide table of layer names, searched by name or indexed by number, from which
 * mask bits are built.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {
using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable BuiltInNames() {
  NameTable t;
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
  return t;
}

NameTable& Names() {
  static NameTable names = BuiltInNames();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // gap, layer 3.
  if (name.empty()) return -1;
  const NameTable& t = Names();
  // If two layers share a name, the lower number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  // Static because the caller receives a reference that must outlive the call.
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Debug::LogError(Str("LayerMask::SetLayerName: layer ", layer, " is outside 0..31; name '", name, "' ignored"));
    return;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

int LayerMask::BitOf(std::string_view name) {
  int layer = NameToLayer(name);
  // "UI" is layer 5 and gives 32; an unknown name gives 0, which leaves a mask unchanged.
  return layer < 0 ? 0 : static_cast<int>(1u << layer);
}

}  // namespace engine
