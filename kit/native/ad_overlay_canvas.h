#pragma once
// Ads drawn as overlays on a canvas of their own, above every page: a banner strip at the
// top or bottom edge, a full-screen interstitial whose close button appears after a short
// countdown, a full-screen rewarded video with a close button (no reward) and a claim
// button that appears after its countdown, a native ad in a screen rectangle, and a short
// notice line. The countdowns run on real time, so a paused game does not stop them.
//
// Showing the interstitial or the video mutes the game (master volume 0); closing either
// gives the volume back. The exit prompt ("Quit Unpark?" with Quit and Keep playing),
// which a phone's SDK shows on the back key, pauses the game while it is up. The object
// survives scene loads.
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
}  // namespace engine

class AdOverlayCanvas : public engine::MonoBehaviour {
 public:
  static constexpr int kSortingOrder = 30000;  // above every page, below the simulated notch

  engine::Canvas* canvas = nullptr;
  engine::GameObject* bannerObject = nullptr;
  engine::GameObject* interstitialObject = nullptr;
  engine::GameObject* rewardedVideoObject = nullptr;
  engine::GameObject* nativeContainer = nullptr;
  engine::GameObject* nativeObject = nullptr;
  engine::GameObject* noticeObject = nullptr;
  engine::GameObject* exitPromptObject = nullptr;
  engine::Button* closeInterstitial = nullptr;
  engine::Button* closeRewardedVideo = nullptr;
  engine::Button* closeNativeAd = nullptr;
  engine::Button* getVideoReward = nullptr;
  engine::Button* quitButton = nullptr;
  engine::Button* keepPlayingButton = nullptr;
  engine::Text* bannerText = nullptr;
  engine::Text* interstitialCountdown = nullptr;
  engine::Text* rewardedCountdown = nullptr;
  engine::Text* noticeText = nullptr;
  engine::Text* exitPromptText = nullptr;

  // Seconds before the interstitial's close button and the video's claim button appear.
  float interstitialSeconds = 0.f;
  float rewardedVideoSeconds = 0.f;
  // Runs when the player claims the reward (after the video has closed).
  std::function<void()> onRewardWatched;
  // Runs when the player answers the exit prompt with Quit.
  std::function<void()> onQuit;

  AdOverlayCanvas();
  ~AdOverlayCanvas() override;

  // The first overlay made whose object is active, or nullptr; found among the overlays.
  static AdOverlayCanvas* FirstActive();

  void ShowBanner(bool top, const std::string& sceneId);
  void HideBanner();
  void ShowInterstitial(const std::string& sceneId);
  void CloseInterstitial();
  void ShowRewardedVideo(const std::string& sceneId);
  // Closes the video; `rewarded` runs onRewardWatched afterwards.
  void CloseRewardedVideo(bool rewarded);
  // x, y from the top-left corner of the screen, all in pixels.
  void ShowNativeAd(int x, int y, int width, int height);
  void HideNativeAd();
  void ShowNotice(const std::string& text, float seconds = 2.5f);
  // "Quit <product>?": the game is paused (time scale 0) until the prompt goes.
  void ShowExitPrompt(const std::string& product);
  // Keep playing: the prompt goes and the time scale it found comes back.
  void HideExitPrompt();

  bool BannerShown() const;
  bool InterstitialShown() const;
  bool RewardedVideoShown() const;
  bool NativeAdShown() const;
  bool ExitPromptShown() const;

  void Awake() override;
  void Update() override;

 private:
  float interstitialLeft_ = 0.f, rewardedLeft_ = 0.f, noticeLeft_ = 0.f;
  float timeScaleBeforePrompt_ = 1.f;
  bool bannerTop_ = false;
  void PlaceBanner();
};

// Builds the overlay's object tree (canvas, panels, buttons, texts) on `root` and adds the
// AdOverlayCanvas component with its references; `title` names the overlay's source in
// its panels ("SDK", "Dummy"). Build on an inactive object: the component wakes with its
// references when the object is activated.
AdOverlayCanvas* BuildAdOverlayCanvas(engine::GameObject& root, const std::string& title);
