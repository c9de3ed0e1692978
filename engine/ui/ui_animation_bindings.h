#pragma once
// The UI's animatable properties for animator clips: "CanvasGroup.alpha" and
// "Graphic.color.a". UiSystem::Install registers them; registering again replaces them
// with the same bindings.
namespace engine {

void RegisterUiAnimationBindings();

}  // namespace engine
