/*
 * Fills in the objects for two small effects. The trail builder reads one tuning block, applies
 * the shared puff setup first and then sets looping, rate, space and fade on the same particle
 * system. The arrow builder shows a sprite that is painted pixel by pixel on first use and kept in
 * function statics, so all arrow objects point at the same one.
 */
#include "game/templates/effect_templates.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/templates/template_parts.h"
#include "game/templates/template_tuning.h"

using namespace engine;

namespace templates {

void BuildExhaust(GameObject& root, const std::string& block) {
  const TemplateTuning& t = TemplateTuning::Get("Effects");
  auto* ps = root.AddComponent<ParticleSystem>();
  SetUpPuffs(*ps, t, block);
  // A trail: puffs stay where they were let out while the car drives on.
  ps->loop = t.Bool(block + ".loop", true);
  ps->rateOverTime = t.Float(block + ".rate", 24.f);
  ps->simulationSpace =
      t.Bool(block + ".world", true) ? ParticleSystemSimulationSpace::World : ParticleSystemSimulationSpace::Local;
  // A trail may change colour as it fades (sparks cool down, leaves brown).
  if (t.Count(block + ".colorEnd") > 0) {
    const Color end = t.Color(block + ".colorEnd", Color::white());
    const Color start = ps->startColor;
    ps->colorAtStart = Color::white();
    // The end tint is a ratio to the start colour, so that multiplying the two gives the tuned end
    // colour: a start red of 0.8 and an end red of 0.4 store 0.5. The 0.01 floor prevents a
    // division by zero, and the zero alpha lets the puff fade out.
    ps->colorAtEnd = {end.r / std::max(start.r, 0.01f), end.g / std::max(start.g, 0.01f), end.b / std::max(start.b, 0.01f), 0.f};
  }
}

Sprite* ArrowSprite() {
  static std::unique_ptr<Texture2D> texture;
  static std::unique_ptr<Sprite> sprite;
  if (sprite) return sprite.get();
  constexpr int kSize = 64;
  texture = std::make_unique<Texture2D>(kSize, kSize);
  texture->name = "TutorialArrow";
  const float c = (kSize - 1) / 2.f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = std::fabs(static_cast<float>(x) - c);
      // Shaft in the upper half, a head widening upwards in the lower half (tip at the bottom).
      const bool shaft = y < 34 && dx <= 8.f;
      // Half the head's width shrinks by 0.9 per row: 27 at y 30, 9 at y 50, 0 at y 60. Rows 30 to
      // 33 belong to both shapes, which joins them.
      const bool head = y >= 30 && y <= 60 && dx <= (60.f - static_cast<float>(y)) * 0.9f;
      if (!shaft && !head) continue;
      const bool edge = (shaft && dx > 5.f && !head) || (head && dx > (60.f - static_cast<float>(y)) * 0.9f - 3.5f) ||
                        y > 57 || (shaft && y < 3);
      texture->SetPixel(x, y, edge ? 0xC8501EFFu : 0xFFD21EFFu);
    }
  }
  sprite = std::make_unique<Sprite>();
  sprite->name = "TutorialArrow";
  sprite->texture = texture.get();
  sprite->rect = {0, 0, kSize, kSize};
  sprite->pixelsPerUnit = kSize;
  return sprite.get();
}

void BuildTutorialArrow(GameObject& root) {
  auto* sr = root.AddComponent<SpriteRenderer>();
  sr->sprite = ArrowSprite();
  sr->sortingOrder = 10;
}

}  // namespace templates
