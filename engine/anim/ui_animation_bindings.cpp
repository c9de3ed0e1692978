// The UI's animatable properties. Compiled against engine/ui when that module is part of
// the build; otherwise the registration does nothing.
#include "engine/anim/animation_bindings.h"

#if defined(UNPARK_ANIM_WITH_UI)
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#endif

namespace engine {

void RegisterUiAnimationBindings() {
#if defined(UNPARK_ANIM_WITH_UI)
  AnimationBindings::Register<CanvasGroup>(
      "CanvasGroup.alpha", [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; });
  AnimationBindings::Register<Graphic>(
      "Graphic.color.a", [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; });
#endif
}

}  // namespace engine
