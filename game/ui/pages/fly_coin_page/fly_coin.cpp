/*
 * Flies one coin in two chained tweens, a burst and then the trip to the target, and hides it on
 * arrival. With the default timers this takes 1 + 0.8 seconds. Coins share hasComplete, so only
 * the first to arrive runs its callback.
 */
#include "game/ui/pages/fly_coin_page/fly_coin.h"

#include "engine/anim/tween_shortcuts.h"
#include "engine/core/static_resets.h"
#include "engine/ui/ui_tween_shortcuts.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_manager.h"

UNPARK_STATIC_RESET(FlyCoin, &FlyCoin::Reset);

using namespace engine;

void FlyCoin::Fly(Vector2 source, Vector2 target, std::function<void()> onFirstArrival) {
  if (!rectTransform) rectTransform = static_cast<RectTransform*>(EnsureRectTransform(gameObject()));
  // Every Fly clears the shared flag, so a flight's coins should all be started before the first
  // one lands.
  hasComplete = false;
  gameObject()->SetActive(true);
  rectTransform->SetAnchoredPosition(source);
  transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1.f));
  const Vector3 p = transform()->position();
  screenPosition = {p.x, p.y};
  const float scale = UIManager::GetUIScaleFactor();
  // The inverse of the UI scale: 2 gives 0.5, and a scale of zero falls back to 1.
  uiScaleFactor = scale > 0.f ? 1.f / scale : 1.f;

  DoScale(transform(), 1.f, outTimer).SetUpdate(true);
  const Vector2 burst = source + Random::insideUnitCircle() * outRadius;
  Ref<FlyCoin> self(this);
  // Copied now, so changing the fields in mid-flight does not affect this coin.
  const float flyTime = flyTimer;
  const TweenEase ease = flyEase;
  DoAnchorPos(rectTransform, burst, outTimer)
      .SetEase(outEase)
      .SetUpdate(true)
      .OnComplete([self, target, flyTime, ease, onFirstArrival = std::move(onFirstArrival)] {
        // The coin may be destroyed during the burst, and then the second tween must not start.
        FlyCoin* coin = self.Get();
        if (!coin) return;
        DoAnchorPos(coin->rectTransform, target, flyTime)
            .SetEase(ease)
            .SetUpdate(true)
            .OnComplete([self, onFirstArrival] {
              FlyCoin* arrived = self.Get();
              if (!arrived) return;
              if (!hasComplete) {
                hasComplete = true;
                if (onFirstArrival) onFirstArrival();
              }
              arrived->gameObject()->SetActive(false);
            });
      });
}
