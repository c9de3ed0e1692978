#pragma once
// A dark copy drawn just below a label: it takes the label's text whenever that changes,
// so pages may set their labels without knowing about the shadow.
#include "engine/core/component.h"

namespace engine {
class Text;
}

class TextShadow : public engine::MonoBehaviour {
 public:
  engine::Text* label = nullptr;
  engine::Text* shadow = nullptr;
  void LateUpdate() override;
};
