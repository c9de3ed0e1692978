/*
 * Keeps a pool of hidden image pieces and throws them on demand. Play gives every piece a random
 * start, velocity, spin and delay and sets the clock to zero. Update works out each pose from the
 * elapsed time rather than from the previous frame, so frame rate does not change the paths. When
 * the duration is over, Update hides the pool for the next Play.
 */
#include "game/ui/effects/ui_confetti.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprites.h"

using namespace engine;

namespace {
constexpr float kGravity = -900.f;  // canvas units per second squared
const Color kColors[] = {{1.f, 0.8f, 0.15f, 1}, {0.3f, 0.75f, 1.f, 1}, {1.f, 0.4f, 0.5f, 1},
                         {0.35f, 0.85f, 0.4f, 1}, {0.75f, 0.5f, 1.f, 1}};
}  // namespace

void UiConfetti::Awake() { Build(); }

void UiConfetti::Build() {
  // Both Awake and Play come here, so a filled pool returns at once; changing `pieces` after the
  // first build has no effect.
  if (!pieces_.empty()) return;
  pieces_.resize(static_cast<size_t>(pieces));
  for (size_t i = 0; i < pieces_.size(); ++i) {
    GameObject* go = CreateUiObject("Piece", transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rt->SetSizeDelta(i % 3 == 0 ? Vector2(22, 22) : Vector2(14, 30));
    auto* image = go->AddComponent<Image>();
    image->sprite = i % 3 == 0 ? UiSprites::Get("circle") : UiSprites::Get("white");
    image->color = kColors[i % std::size(kColors)];
    image->raycastTarget = false;
    pieces_[i].image = image;
    go->SetActive(false);
  }
}

void UiConfetti::Play() {
  Build();
  const RectTransform* area = dynamic_cast<RectTransform*>(transform());
  const float width = area ? area->rect().width : 1000.f;
  for (Piece& p : pieces_) {
    p.start = {Random::Range(-0.5f, 0.5f) * width, Random::Range(0.f, 60.f)};
    p.velocity = {Random::Range(-160.f, 160.f), Random::Range(-200.f, 120.f)};
    p.spin = Random::Range(-540.f, 540.f);
    p.delay = Random::Range(0.f, 0.35f);
    p.image->gameObject()->SetActive(true);
    // Zero scale hides the piece while its delay runs; Update sets full size once t reaches 0.
    p.image->transform()->SetLocalScale(Vector3(0.f));
    p.image->color.a = 1.f;
  }
  elapsed_ = 0.f;
  playing_ = true;
  ++played_;
}

// Freezes the pieces where they are, still shown; Clear is what hides them.
void UiConfetti::Stop() { playing_ = false; }

void UiConfetti::Clear() {
  for (Piece& p : pieces_) p.image->gameObject()->SetActive(false);
}

void UiConfetti::Update() {
  if (!playing_) return;
  elapsed_ += Time::unscaledDeltaTime;
  // The pieces only make a picture (no text, no touch target): with no frame drawn they
  // stay where Play put them, and the show still ends on time.
  if (Application::framesDrawn) {
    for (Piece& p : pieces_) {
      const float t = elapsed_ - p.delay;
      auto* rt = static_cast<RectTransform*>(p.image->transform());
      if (t < 0.f) continue;
      rt->SetLocalScale(Vector3(1.f));
      // Gravity adds 0.5 * -900 * t * t, so -450 units after one second. The sine sways a piece up
      // to 30 units, with its spin as the phase so that pieces do not sway in step.
      rt->SetAnchoredPosition(p.start + p.velocity * t +
                              Vector2(std::sin(t * 6.f + p.spin) * 30.f, 0.5f * kGravity * t * t));
      rt->SetLocalEulerAngles({0, 0, p.spin * t});
      // Fades over the last 0.4 seconds: with a duration of 2.2, alpha is 0.5 at 2.0.
      const float fade = Mathf::Clamp01((duration - elapsed_) / 0.4f);
      p.image->color.a = fade;
    }
  }
  if (elapsed_ >= duration) {
    playing_ = false;
    Clear();
  }
}
