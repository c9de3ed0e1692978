#include "game/ui/pages/emoji_page/emoji_item.h"

#include <string>

#include "engine/anim/tween_shortcuts.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/camera_controller.h"

using namespace engine;

void EmojiItem::Init(GameObject* followed, int spriteIndex) {
  if (!emojiText) emojiText = GetComponentInChildren<Text>();
  if (!rectTransform) rectTransform = EnsureRectTransform(gameObject());
  target = followed;
  lifeTime = countDown;
  shrinking_ = false;
  if (emojiText) emojiText->text = "<sprite=" + std::to_string(spriteIndex) + ">";
  gameObject()->SetActive(true);
  PageTween::Kill(transform());
  transform()->SetLocalScale(Vector3(0.f));
  DoScale(transform(), 1.f, kGrowTime);
  Follow();
}

void EmojiItem::Follow() {
  GameObject* followed = target.Get();
  Camera* cam = CameraController::MainCamera;
  auto* parent = rectTransform ? dynamic_cast<RectTransform*>(transform()->parent()) : nullptr;
  if (!followed || !cam || !parent) return;
  const Vector3 screen = cam->WorldToScreenPoint(followed->transform()->position());
  rectTransform->SetAnchoredPosition(parent->ScreenToLocalPoint({screen.x, screen.y}) + offsetVector2);
}

void EmojiItem::Update() {
  lifeTime -= Time::deltaTime;
  if (lifeTime >= 0.f) {
    Follow();
    return;
  }
  // Once its time is up a shrink is started every frame; the first to end frees the bubble.
  if (shrinking_) return;
  shrinking_ = true;
  Ref<EmojiItem> self(this);
  DoScale(transform(), 0.f, kGrowTime).OnComplete([self] {
    if (EmojiItem* item = self.Get()) item->gameObject()->SetActive(false);
  });
}
