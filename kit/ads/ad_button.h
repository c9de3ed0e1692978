#pragma once
// A button for rewarded videos: it shows its ad icon when a video is ready and its loading
// icon otherwise (checking again every 3 s of real time while not ready), is pressable
// only when ready, and reports its showing and clicking to analytics with its ad scene.
// The page's own click handler asks for the video. Sits beside an engine Button and finds
// the images "adIcon" and "loadingIcon" among its children.
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class AdButton : public engine::MonoBehaviour {
 public:
  static constexpr double checkInterval = 3.0;

  std::string AdSceneId;  // the ad scene reported to analytics
  engine::Image* adIcon = nullptr;
  engine::Image* loadingIcon = nullptr;
  bool isVideoReady = false;
  double lastCheckTime = 0.0;

  bool AdEnabled() const { return adEnabled_; }
  void SetAdEnabled(bool value);
  // No shine effect on this platform: nothing to play.
  void PlayShiny() {}

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void CheckVideoState();

 private:
  void OnClick();
  void Report(bool click);
  engine::Button* button_ = nullptr;
  bool adEnabled_ = true;
};
