/*
 * Runs one reusable bubble from Init until it switches itself off. Init resets the timer, starts
 * the growth and places the bubble; Update keeps it over its target until the time is up, then
 * shrinks it. Being inactive is the sign that the bubble can be lent again.
 */
#include "game/ui/pages/emoji_page/emoji_item.h"

#include <algorithm>
#include <string>

#include "engine/anim/tween_shortcuts.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "data/level.h"
#include "game/level/page_flow.h"
#include "game/ui/ui_manager.h"

using namespace engine;

void EmojiItem::Init(GameObject* followed, int spriteIndex) {
  if (!emojiText) emojiText = GetComponentInChildren<Text>();
  if (!rectTransform) rectTransform = EnsureRectTransform(gameObject());
  target = followed;
  lifeTime = countDown;
  shrinking_ = false;
  if (emojiText) emojiText->text = "<sprite=" + std::to_string(spriteIndex) + ">";
  gameObject()->SetActive(true);
  // Ends tweens left from the bubble's last use, which would fight the new growth over the scale.
  PageTween::Kill(transform());
  transform()->SetLocalScale(Vector3(0.f));
  fullScale_ = BoardScale();
  DoScale(transform(), fullScale_, kGrowTime);
  // Places the bubble now, so that it does not first appear where its last use ended.
  Follow();
}

void EmojiItem::Follow() {
  GameObject* followed = target.Get();
  Camera* cam = PageFlow::MainCamera();
  RectTransform* parent = rectTransform ? AsRectTransform(transform()->parent()) : nullptr;
  // If the followed object is gone, the bubble stays at its last place until its time runs out.
  if (!followed || !cam || !parent) return;
  const Vector3 screen = cam->WorldToScreenPoint(followed->transform()->position());
  // The offset shrinks with the bubble: at a full scale of 0.5, 120 units become 60.
  rectTransform->SetAnchoredPosition(parent->ScreenToLocalPoint({screen.x, screen.y}) + offsetVector2 * fullScale_);
}

float EmojiItem::BoardScale() const {
  const Camera* cam = PageFlow::MainCamera();
  const Level* level = PageFlow::CurrentLevel();
  if (!cam || !level || !rectTransform) return 1.f;
  const float W = static_cast<float>(level->Size().x), H = static_cast<float>(level->Size().y);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  // Projects all four ground corners, since a turned or tilted camera can put any of them at the
  // edge of the picture.
  for (float x : {0.f, W})
    for (float z : {0.f, H}) {
      const Vector3 p = cam->WorldToScreenPoint({x, 0.f, z});
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  const float lot = std::min(x1 - x0, y1 - y0);
  const float bubble = rectTransform->sizeDelta().x * UIManager::GetUIScaleFactor();
  if (lot <= 0.f || bubble <= 0.f) return 1.f;
  // With a lot 600 pixels across and a bubble of 300, this gives 600 / 3 / 300, about 0.67; a lot
  // of 900 or more gives 1.
  return std::min(lot / 3.f / bubble, 1.f);
}

void EmojiItem::Update() {
  lifeTime -= Time::deltaTime;
  if (lifeTime >= 0.f) {
    Follow();
    return;
  }
  // Once its time is up a shrink is started every frame; the first to end frees the bubble.
  if (shrinking_) return;
  // Lets one shrink start per use; Init clears the flag.
  shrinking_ = true;
  Ref<EmojiItem> self(this);
  DoScale(transform(), 0.f, kGrowTime).OnComplete([self] {
    if (EmojiItem* item = self.Get()) item->gameObject()->SetActive(false);
  });
}
