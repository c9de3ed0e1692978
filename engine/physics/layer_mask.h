#pragma once
// Layer names (0..31) and masks built from them. Objects carry their layer number in
// GameObject::layer; the names are a table the game fills at start-up.
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  static constexpr int kLayerCount = 32;

  // The layer's number, or -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // The layer's name, or "" for an unnamed or out-of-range layer.
  static const std::string& LayerToName(int layer);
  // Names a layer; an empty name clears it. Out-of-range layers are logged and ignored.
  static void SetLayerName(int layer, std::string name);
  // Back to the built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI").
  static void ResetLayerNames();

  // A mask with the bits of the named layers; unknown names add nothing.
  template <class... Names>
  static int GetMask(const Names&... names) {
    int mask = 0;
    ((mask |= BitOf(std::string_view(names))), ...);
    return mask;
  }

 private:
  static int BitOf(std::string_view name);
};

}  // namespace engine
