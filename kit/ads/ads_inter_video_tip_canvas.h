#pragma once
// The short notice shown before an interstitial when the caller asks for it (template
// "UI/AdsInterVideoTipCanvas"): after a second of real time it runs the stored action
// (which asks for the interstitial) once, and it hides half a second later.
#include <functional>

#include "engine/core/component.h"

class AdsInterVideoTipCanvas : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplate = "UI/AdsInterVideoTipCanvas";

  std::function<void()> OnFullScreenVideoTipShowed;
  double openTime = 0.0;  // real time since program start

  void Show(std::function<void()> onFullScreenVideoTipShowed);
  void Awake() override;
  void Update() override;

  static void RegisterTemplate();
  static AdsInterVideoTipCanvas* Create();
};
