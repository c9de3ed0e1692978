#pragma once
// One tile of the shop: the product's icon (locked: its locked icon, tinted), the outline
// that marks the selected product (and the roulette's light), the background shown once
// the product is owned. A click on an owned product selects it (not while the roulette runs).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class StoreProduct;

class StoreItemUI : public engine::MonoBehaviour {
 public:
  engine::Color outlineColorNeutral{0.78f, 0.82f, 0.94f, 1};
  engine::Color outlineColorSelected{1.f, 0.62f, 0.08f, 1};
  engine::Color lockedImageColor{0.55f, 0.58f, 0.68f, 1};
  engine::Image* productImage = nullptr;
  engine::Image* outlineImage = nullptr;
  engine::Image* unlockBackgroundImage = nullptr;
  engine::GameObject* questionMarkObject = nullptr;
  StoreProduct* ProductRef = nullptr;

  void Init(StoreProduct* product, bool selected);
  // Redraws the tile for its product's ownership; `selected` lights the outline.
  void UpdateItem(bool selected);
  // Only the outline: the roulette's light and the selection.
  void SetHighlight(bool on);
  void OnClick();
};
