/*
 * Supplies the stages that the shop's coroutines play, either built in or read from JSON. Load
 * fetches the file and hands it to FromJson, where StagesOf reads one list after another through a
 * shared AssetReader, picking the ValueOf overload by the stage's value type. Faults gather in the
 * reader and Finish decides at the end whether there is a config. A failed read is replaced as a
 * whole by Default, so authored and built-in stages are not mixed.
 */
#include "game/ui/pages/shop/store_animation_config.h"

#include <cstddef>
#include <nlohmann/json.hpp>

#include "data/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

using engine::Color;
using engine::TweenEase;
using engine::Vector2;
using engine::Vector3;

// Each closing list starts from the value its opening list ends on, so a part does not jump when
// the shop is closed. Change both lists together.
StoreAnimationConfig StoreAnimationConfig::Default() {
  StoreAnimationConfig c;
  const Color glow(1, 1, 1, 0.45f), clearGlow(1, 1, 1, 0);
  c.circleScale = {{0.f, 0.35f, TweenEase::OutBack, Vector3(0.2f), Vector3(1.f)}};
  c.circleColor = {{0.f, 0.3f, TweenEase::OutQuad, clearGlow, glow}};
  // Positions are offsets from the slot's centre, so (0, 0) is the resting place whatever LayOut
  // has done with the slot.
  c.panelPosition = {{0.05f, 0.35f, TweenEase::OutCubic, Vector2(0, -260), Vector2(0, 0)}};
  c.panelFade = {{0.05f, 0.3f, TweenEase::OutQuad, 0.f, 1.f}};
  c.previewPosition = {{0.f, 0.35f, TweenEase::OutBack, Vector2(0, 180), Vector2(0, 0)}};
  c.previewFade = {{0.f, 0.25f, TweenEase::OutQuad, 0.f, 1.f}};

  c.circleScaleBack = {{0.f, 0.25f, TweenEase::InBack, Vector3(1.f), Vector3(0.2f)}};
  c.circleColorBack = {{0.f, 0.25f, TweenEase::InQuad, glow, clearGlow}};
  c.panelPositionBack = {{0.f, 0.3f, TweenEase::InCubic, Vector2(0, 0), Vector2(0, -260)}};
  c.panelFadeBack = {{0.f, 0.3f, TweenEase::InQuad, 1.f, 0.f}};
  c.previewPositionBack = {{0.f, 0.3f, TweenEase::InBack, Vector2(0, 0), Vector2(0, 180)}};
  c.previewFadeBack = {{0.f, 0.25f, TweenEase::InQuad, 1.f, 0.f}};
  // The longest closing stage takes 0.3 s, but the coins and the close button need 0.3 + 0.2 = 0.5
  // s to shrink (ShopPopOut). A shorter time would cut them off.
  c.backDuration = 0.5f;
  return c;
}

namespace {
// Reads a value of `count` numbers written as an array; a single number for a fade.
bool NumbersOf(AssetReader& r, const char* key, std::size_t count, std::vector<float>& out) {
  out.clear();
  r.Required(key, out);
  // Without this check a missing or mistyped key would also be reported as a wrong count.
  if (!r.Ok()) return false;
  if (out.size() != count) {
    r.Fail(key, engine::Str("expected ", count, " numbers, found ", out.size()));
    return false;
  }
  return true;
}

void ValueOf(AssetReader& r, const char* key, float& out) { r.Required(key, out); }
void ValueOf(AssetReader& r, const char* key, Vector2& out) { r.Required(key, out); }
void ValueOf(AssetReader& r, const char* key, Vector3& out) {
  std::vector<float> n;
  if (NumbersOf(r, key, 3, n)) out = Vector3(n[0], n[1], n[2]);
}
void ValueOf(AssetReader& r, const char* key, Color& out) {
  std::vector<float> n;
  if (NumbersOf(r, key, 4, n)) out = Color(n[0], n[1], n[2], n[3]);
}

// Compares the name with that of each curve below Count, so Count has to stay the last enumerator.
// The match is exact, and a different case fails.
void EaseOf(AssetReader& r, TweenEase& out) {
  std::string name;
  r.Required("ease", name);
  if (!r.Ok()) return;
  for (int i = 0; i < static_cast<int>(TweenEase::Count); ++i)
    if (name == engine::TweenEaseName(static_cast<TweenEase>(i))) {
      out = static_cast<TweenEase>(i);
      return;
    }
  r.Fail("ease", "\"" + name + "\" is no easing curve (e.g. \"OutQuad\", \"InBack\")");
}

// A stage is added even if one of its fields was faulty; that does no harm, because FromJson hands
// out the config only through Finish.
template <class Value>
void StagesOf(AssetReader& r, const char* key, std::vector<StoreAnimationStage<Value>>& out) {
  out.clear();
  r.Each(key, [&](AssetReader& e, std::size_t) {
    StoreAnimationStage<Value> stage;
    e.Required("delay", stage.delay).Required("duration", stage.duration);
    EaseOf(e, stage.ease);
    ValueOf(e, "minValue", stage.minValue);
    ValueOf(e, "maxValue", stage.maxValue);
    out.push_back(stage);
  });
}
}  // namespace

std::unique_ptr<StoreAnimationConfig> StoreAnimationConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  auto c = std::make_unique<StoreAnimationConfig>();
  AssetReader r(j, file);
  StagesOf(r, "circleScale", c->circleScale);
  StagesOf(r, "circleScaleBack", c->circleScaleBack);
  StagesOf(r, "circleColor", c->circleColor);
  StagesOf(r, "circleColorBack", c->circleColorBack);
  StagesOf(r, "panelPosition", c->panelPosition);
  StagesOf(r, "panelPositionBack", c->panelPositionBack);
  StagesOf(r, "panelFade", c->panelFade);
  StagesOf(r, "panelFadeBack", c->panelFadeBack);
  StagesOf(r, "previewPosition", c->previewPosition);
  StagesOf(r, "previewPositionBack", c->previewPositionBack);
  StagesOf(r, "previewFade", c->previewFade);
  StagesOf(r, "previewFadeBack", c->previewFadeBack);
  r.Required("backDuration", c->backDuration);
  // The range is judged only on a read without faults, since otherwise the value may still be the
  // default. Zero is accepted.
  if (r.Ok() && c->backDuration < 0.f) r.Fail("backDuration", "must not be negative");
  return r.Finish(std::move(c));
}

// The result is a copy that the caller owns. The controller keeps it as a member, which the
// running stage coroutines need, as they hold pointers to its lists.
StoreAnimationConfig StoreAnimationConfig::Load(const std::string& path) {
  const std::string file = engine::Resources::FileNameOf(path);
  const std::optional<nlohmann::json> json = engine::Resources::LoadJson(path);
  if (!json) {
    engine::Debug::LogWarning(engine::Str("StoreAnimationConfig: no ", file, "; the shop plays its built-in stages"));
    return Default();
  }
  std::unique_ptr<StoreAnimationConfig> read = FromJson(*json, file);
  if (!read) {
    engine::Debug::LogWarning(engine::Str("StoreAnimationConfig: ", file, " is not used (see the fault above); the shop plays its built-in stages"));
    return Default();
  }
  return *read;
}
