/*
 * Turns car events into bubbles over the cars. The listener maps an event to an emoji type and
 * calls ShowEmoji, which counts the request, finds an inactive item in the open page and starts it
 * with a random sprite of that type. Items switch themselves off when done, so nothing is handed
 * back. The static Instance links the static calls to the page, and is null while no page exists.
 */
#include "game/ui/pages/emoji_page/emoji_page.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "game/board/board_events.h"
#include "game/board/movable_controller.h"
#include "game/ui/pages/emoji_page/emoji_item.h"

UNPARK_STATIC_RESET(EmojiPage, &EmojiPage::Reset);

namespace {
// A car that bumps, waits or reaches the roads shows a bubble over it, one in each of its
// emoji windows (the roads' bubble always).
class CarEmojis : public BoardListener {
  void OnCarEvent(MovableController& car, CarEvent event) override {
    EmojiType type = EmojiType::None;
    switch (event) {
      case CarEvent::HitCar:
      case CarEvent::HitObstacle:
      case CarEvent::Bumped: type = EmojiType::Hit; break;
      case CarEvent::Waiting: type = EmojiType::Wait; break;
      case CarEvent::OnTheRoad: type = EmojiType::OnTheRoad; break;
      default: return;
    }
    // Once a car has shown a bubble, further hits and waits are ignored until its emojiShow is
    // cleared; reaching the road still gets through.
    if (car.emojiShow && type != EmojiType::OnTheRoad) return;
    EmojiPage::ShowEmoji(car.gameObject(), type);
    car.emojiShow = true;
  }
};
UNPARK_BOARD_LISTENER(CarEmojis);
}  // namespace

using namespace engine;

std::span<const int> EmojiPage::Sprites(EmojiType type) {
  switch (type) {
    case EmojiType::Hit: return hit;
    case EmojiType::Wait: return wait;
    case EmojiType::OnTheRoad: return onTheRoad;
    default: return {};
  }
}

void EmojiPage::Reset() {
  Instance = nullptr;
  for (int& n : shown) n = 0;
}

void EmojiPage::Awake() {
  Instance = this;
  // Items are built active; switching them off marks them as free.
  for (EmojiItem* item : emojiItems)
    if (item) item->gameObject()->SetActive(false);
}

void EmojiPage::OnDestroy() {
  // Leaves Instance alone if another page has taken it over since.
  if (Instance == this) Instance = nullptr;
  UIBasePage::OnDestroy();
}

void EmojiPage::ShowEmoji(GameObject* target, EmojiType type) {
  if (!target) return;
  const int kind = static_cast<int>(type);
  if (kind >= 0 && kind < 4) shown[kind]++;
  // The count above is kept even with no page to show the bubble.
  if (!Instance) return;
  EmojiItem* free = nullptr;
  for (EmojiItem* item : Instance->emojiItems)
    if (item && !item->gameObject()->activeSelf()) {
      free = item;
      break;
    }
  if (!free) return;
  const std::span<const int> sprites = Sprites(type);
  // A type without sprites falls back to 0 and draws no random number.
  const int sprite = sprites.empty() ? 0 : sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
  free->Init(target, sprite);
}
