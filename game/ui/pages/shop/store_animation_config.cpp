#include "game/ui/pages/shop/store_animation_config.h"

using engine::Color;
using engine::TweenEase;
using engine::Vector2;
using engine::Vector3;

StoreAnimationConfig StoreAnimationConfig::Default() {
  StoreAnimationConfig c;
  const Color glow(1, 1, 1, 0.45f), clearGlow(1, 1, 1, 0);
  c.circleScale = {{0.f, 0.35f, TweenEase::OutBack, Vector3(0.2f), Vector3(1.f)}};
  c.circleColor = {{0.f, 0.3f, TweenEase::OutQuad, clearGlow, glow}};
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
  c.backDuration = 0.5f;
  return c;
}
