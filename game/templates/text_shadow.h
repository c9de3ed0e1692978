#pragma once
// A dark copy drawn just below a label (a sibling before it, so under it): it takes the
// label's text whenever that changes and shows only while the label does, so pages may
// set and hide their labels without knowing about the shadow.
#include "engine/core/component.h"

namespace engine {
class Text;
}

class TextShadow : public engine::MonoBehaviour {
 public:
  engine::Text* label = nullptr;
  engine::Text* shadow = nullptr;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};
