#pragma once
// A category tab of the shop: pressed, it shows its category and plays the skin clip.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
enum class StoreProductType;

class StoreTab : public engine::MonoBehaviour {
 public:
  StoreProductType type{};
  engine::Color frontSelectedColor{1, 1, 1, 1};
  engine::Color frontNeutralColor{0.16f, 0.2f, 0.34f, 1};
  engine::Color backSelectedColor{0.13f, 0.36f, 0.82f, 1};
  engine::Color backNeutralColor{0.93f, 0.95f, 1.f, 1};
  engine::Image* backPanelImage = nullptr;
  engine::Text* frontPanelText = nullptr;
  engine::Button* button = nullptr;

  void SetActiveState(bool active);
  void OnClick();
};
