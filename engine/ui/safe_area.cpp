#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

SafeArea::~SafeArea() { UiSystem::Internal_RemoveSafeArea(this); }

void SafeArea::Internal_SetLive(bool live) {
  if (live) {
    UiSystem::Install();
    UiSystem::Internal_AddSafeArea(this);
    Apply();  // right at once, not only after the next layout pass
  } else {
    UiSystem::Internal_RemoveSafeArea(this);
  }
}

void SafeArea::Refresh() {
  if (Screen::width != screenWidth_ || Screen::height != screenHeight_ || !(Screen::safeArea() == applied_)) Apply();
}

void SafeArea::Apply() {
  screenWidth_ = Screen::width;
  screenHeight_ = Screen::height;
  applied_ = Screen::safeArea();
  const float w = static_cast<float>(std::max(Screen::width, 1));
  const float h = static_cast<float>(std::max(Screen::height, 1));
  // A safe area reaching past the screen (a stale override after a resize) is cut to it.
  const Vector2 min{std::clamp(applied_.x / w, 0.f, 1.f), std::clamp(applied_.y / h, 0.f, 1.f)};
  const Vector2 max{std::clamp(applied_.xMax() / w, min.x, 1.f), std::clamp(applied_.yMax() / h, min.y, 1.f)};
  RectTransform* rt = EnsureRectTransform(gameObject());
  rt->SetAnchors(min, max);
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
}

}  // namespace engine
