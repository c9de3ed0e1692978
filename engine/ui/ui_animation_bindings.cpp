/*
 * Binds two named float properties to getter and setter lambdas that read and write the
 * component's field directly, with no setter method of the component in between.
 */
#include "engine/ui/ui_animation_bindings.h"

#include "engine/anim/animation_bindings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void RegisterUiAnimationBindings() {
  AnimationBindings::Register<CanvasGroup>(
      "CanvasGroup.alpha", [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; });
  AnimationBindings::Register<Graphic>(
      "Graphic.color.a", [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; });
}

}  // namespace engine
