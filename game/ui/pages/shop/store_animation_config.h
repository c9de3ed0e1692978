#pragma once
// The shop's opening and closing stages: for each animated part a list of stages played
// one after the other (set to `minValue`, wait `delay`, tween to `maxValue` over `duration`),
// and how long the closing lasts before the canvas is switched off. Authored in
// assets/Store/StoreAnimationConfig.json; a missing file or a bad field is logged (naming
// the file and the field) and the built-in stages are played instead.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/tween_ease.h"
#include "engine/core/math.h"

template <class Value>
struct StoreAnimationStage {
  float delay = 0.f;
  float duration = 0.3f;
  engine::TweenEase ease = engine::TweenEase::OutQuad;
  Value minValue{};
  Value maxValue{};
};

struct StoreAnimationConfig {
  using ScaleStage = StoreAnimationStage<engine::Vector3>;
  using ColorStage = StoreAnimationStage<engine::Color>;
  using PositionStage = StoreAnimationStage<engine::Vector2>;
  using FadeStage = StoreAnimationStage<float>;

  std::vector<ScaleStage> circleScale, circleScaleBack;
  std::vector<ColorStage> circleColor, circleColorBack;
  std::vector<PositionStage> panelPosition, panelPositionBack;
  std::vector<FadeStage> panelFade, panelFadeBack;
  std::vector<PositionStage> previewPosition, previewPositionBack;
  std::vector<FadeStage> previewFade, previewFadeBack;
  float backDuration = 0.5f;

  static constexpr const char* kAsset = "Store/StoreAnimationConfig";

  // The built-in stages, as the shipped asset has them: the circle grows in behind the
  // preview, the panel rises and fades in, the preview drops in; closing plays them
  // backwards, quicker.
  static StoreAnimationConfig Default();
  // Every list and `backDuration` must be present; a stage needs all its fields, `ease`
  // named as in TweenEaseName, a scale [x, y, z], a colour [r, g, b, a], a position [x, y].
  // nullptr (the fault logged) when anything is wrong.
  static std::unique_ptr<StoreAnimationConfig> FromJson(const nlohmann::json& j, const std::string& file);
  // The asset at `path`, or Default() with a log line saying why.
  static StoreAnimationConfig Load(const std::string& path = kAsset);
};
