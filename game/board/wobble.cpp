/*
 * Plays the configured collision stages on a part's local angles, one eased step per frame, then
 * restores the angles read at the start. The part and the flag are held as raw pointers across
 * frames, so both must outlive the routine. Without a part or configuration it still clears the
 * flag.
 */
#include "game/board/wobble.h"

#include "data/game_configurations.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/board/board_flow.h"
#include "kit/tween/ease.h"

using namespace engine;

Routine PlayWobble(Transform* part, Vector3 tilt, Vector3 bias, bool* tilting) {
  if (part) {
    const Vector3 rest = part->localEulerAngles();
    Vector3 from = rest;
    if (const GameConfigurations* cfg = GameFlow::GameConfigurations()) {
      for (const CollisionData& stage : cfg->CollisionData()) {
        const Vector3 target = tilt * stage.Offset() + bias;
        const auto ease = Ease::GetFunction(static_cast<Ease::Type>(stage.EaseFunction()));
        float elapsed = 0.f;
        Vector3 value = from;
        for (;;) {
          co_await WaitForNextFrame();
          elapsed += Time::deltaTime;
          // Not clamped: easings that overshoot show.
          value = from + (target - from) * ease(stage.Duration() > 0 ? elapsed / stage.Duration() : 1.f);
          part->SetLocalEulerAngles(value);
          if (elapsed >= stage.Duration()) break;
        }
        // The next stage starts where this one really ended, overshoot included, so the angles do
        // not jump between stages.
        from = value;
      }
    }
    part->SetLocalEulerAngles(rest);
  }
  if (tilting) *tilting = false;
}
