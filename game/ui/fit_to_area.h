#pragma once
// Shrinks a panel uniformly (never grows it) so that its rectangle, with `padding` added
// around it (parts drawn outside it, like a ribbon over the top edge), fits inside its
// parent's rectangle: a card laid out for a tall screen then fits a wide one, or one cut
// short by a notch. Checked once per frame; the scale moves only when the parent's size does.
#include "engine/core/component.h"
#include "engine/core/math.h"

class FitToArea : public engine::MonoBehaviour {
 public:
  engine::Vector2 padding{0, 0};

  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }
  // The scale that fits `size` plus `padding` into `area` (1 when it fits already).
  static float ScaleFor(engine::Vector2 size, engine::Vector2 padding, engine::Vector2 area);

 private:
  void Fit();
  engine::Vector2 lastArea_{-1, -1};
};
