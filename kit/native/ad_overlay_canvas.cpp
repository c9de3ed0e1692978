/*
 * Builds the ad overlay's object tree and runs it. BuildAdOverlayCanvas creates the panels and
 * hands their references to the component, Awake hides them and wires the buttons, and the Show
 * and Hide methods switch them on and off. Whether something is shown is read from its object's
 * active flag, with no second record to keep in step. Update moves the countdowns, the notice
 * timer and the banner's position while their objects are active.
 */
#include "kit/native/ad_overlay_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_list.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/native/screen_canvas.h"

using namespace engine;

namespace {
// In canvas units, not pixels: at a scale factor of 1.5 the strip is 165 pixels high.
constexpr float kBannerHeight = 110.f;


GameObject* Panel(const char* name, Transform* parent, const Color& color) {
  GameObject* go = CreateUiObject(name, parent);
  RectTransformOf(go)->Stretch();
  go->AddComponent<Image>()->color = color;  // takes every touch while shown
  return go;
}

// The part of a full-screen panel inside the screen's safe area.
Transform* SafeContent(GameObject* panel) {
  GameObject* safe = CreateUiObject("SafeArea", panel->transform());
  RectTransformOf(safe)->Stretch();
  safe->AddComponent<SafeArea>();
  return safe->transform();
}

// The label stretches over its whole parent, so it must not be a raycast target: a caption would
// otherwise take the touches meant for its button.
Text* Label(const char* name, Transform* parent, const std::string& text, float size, TextAnchor anchor) {
  GameObject* go = CreateUiObject(name, parent);
  RectTransformOf(go)->Stretch();
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = anchor;
  t->color = Color(1, 1, 1, 1);
  t->raycastTarget = false;
  return t;
}

// A button of `size` at `position` from the anchor point `anchor` of its parent.
Button* MakeButton(const char* name, Transform* parent, const std::string& caption, Vector2 anchor, Vector2 position,
                   Vector2 size, const Color& color) {
  GameObject* go = CreateUiObject(name, parent);
  RectTransform* rt = RectTransformOf(go);
  rt->SetAnchors(anchor, anchor);
  // With the pivot equal to the anchor, the position is the gap between matching corners: {1, 1}
  // with {-40, -40} puts the button's top right corner 40 units inside the parent's.
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  go->AddComponent<Image>()->color = color;
  auto* button = go->AddComponent<Button>();
  Label("Caption", go->transform(), caption, 48.f, TextAnchor::MiddleCenter);
  return button;
}

// Rounds up, so 2.1 seconds left reads 3 and the text shows 1 until the time is over; negative
// times count as 0.
int WholeSeconds(float s) { return static_cast<int>(std::ceil(std::max(s, 0.f))); }
std::string Seconds(float s) { return std::to_string(WholeSeconds(s)); }

// One step of a countdown: its text changes once a second (not every frame), and at zero
// the text goes and `reveal` appears.
void Tick(float& left, float dt, const char* caption, Text* text, GameObject* reveal) {
  // A countdown that has ended, or began at zero, is left alone, so the reveal below happens once
  // per countdown.
  if (left <= 0.f) return;
  // With 2.05 left and a step of 0.1, the whole seconds go from 3 to 2 and the text is rewritten;
  // from 2.9 to 2.8 both round to 3 and it stays.
  const int before = WholeSeconds(left);
  left -= dt;
  if (left <= 0.f) {
    text->text.clear();
    reveal->SetActive(true);
  } else if (WholeSeconds(left) != before) {
    text->text = caption + Seconds(left);
  }
}
}  // namespace

// The order of creation matters: children of a canvas draw in sibling order, so the notice lies
// over the ads and the exit prompt over everything else.
AdOverlayCanvas* BuildAdOverlayCanvas(GameObject& root, const std::string& title) {
  EnsureRectTransform(&root);
  auto* canvas = AddScreenCanvas(root, AdOverlayCanvas::kSortingOrder);
  Transform* top = root.transform();

  GameObject* banner = CreateUiObject("Banner", top);
  banner->AddComponent<Image>()->color = Color(0.95f, 0.8f, 0.2f, 1);
  // No width of its own: ShowBanner sets the anchors to both side edges, and a size delta of 0
  // then means the full canvas width.
  RectTransformOf(banner)->SetSizeDelta({0, kBannerHeight});
  Text* bannerText = Label("Text", banner->transform(), title + " banner ad", 44.f, TextAnchor::MiddleCenter);
  bannerText->color = Color(0.1f, 0.1f, 0.1f, 1);

  // A full-screen ad covers the whole screen; its texts and buttons keep to the safe area,
  // clear of a phone's notch and home bar.
  GameObject* inter = Panel("Interstitial", top, Color(0.08f, 0.1f, 0.18f, 0.97f));
  Transform* interSafe = SafeContent(inter);
  Label("Title", interSafe, title + " interstitial ad", 72.f, TextAnchor::MiddleCenter);
  Text* interCount = Label("Countdown", interSafe, "", 48.f, TextAnchor::LowerCenter);
  Button* closeInter = MakeButton("Close", interSafe, "X", {1, 1}, {-40, -40}, {140, 140}, Color(0.3f, 0.3f, 0.35f, 1));

  GameObject* video = Panel("RewardedVideo", top, Color(0.12f, 0.06f, 0.16f, 0.97f));
  Transform* videoSafe = SafeContent(video);
  Label("Title", videoSafe, title + " rewarded video", 72.f, TextAnchor::MiddleCenter);
  Text* videoCount = Label("Countdown", videoSafe, "", 48.f, TextAnchor::LowerCenter);
  Button* closeVideo = MakeButton("Close", videoSafe, "Close", {0, 1}, {40, -40}, {260, 120}, Color(0.3f, 0.3f, 0.35f, 1));
  Button* claim = MakeButton("Claim", videoSafe, "Claim reward", {0.5f, 0.f}, {0, 260}, {560, 160},
                             Color(0.2f, 0.65f, 0.3f, 1));

  GameObject* nativeContainer = CreateUiObject("NativeContainer", top);
  RectTransformOf(nativeContainer)->Stretch();
  GameObject* native = CreateUiObject("Native", nativeContainer->transform());
  // Anchor and pivot at the top left let ShowNativeAd use the screen position directly, with only
  // y negated.
  RectTransformOf(native)->SetAnchors({0, 1}, {0, 1});
  RectTransformOf(native)->SetPivot({0, 1});
  native->AddComponent<Image>()->color = Color(0.85f, 0.9f, 0.95f, 1);
  Label("Text", native->transform(), title + " native ad", 40.f, TextAnchor::MiddleCenter)->color = Color(0.1f, 0.1f, 0.1f, 1);
  Button* closeNative = MakeButton("Close", native->transform(), "x", {1, 1}, {0, 0}, {64, 64}, Color(0.3f, 0.3f, 0.35f, 1));

  GameObject* notice = CreateUiObject("Notice", top);
  RectTransformOf(notice)->SetAnchors({0.1f, 1}, {0.9f, 1});
  RectTransformOf(notice)->SetPivot({0.5f, 1});
  RectTransformOf(notice)->SetSizeDelta({0, 120});
  RectTransformOf(notice)->SetAnchoredPosition({0, -200});
  auto* noticeBg = notice->AddComponent<Image>();
  noticeBg->color = Color(0, 0, 0, 0.8f);
  // The notice lies over the ads and pages, so touches must pass through it.
  noticeBg->raycastTarget = false;
  Text* noticeText = Label("Text", notice->transform(), "", 44.f, TextAnchor::MiddleCenter);

  // Above the ads: the player may want to leave during a video too.
  GameObject* prompt = Panel("ExitPrompt", top, Color(0, 0, 0, 0.6f));
  GameObject* box = CreateUiObject("Box", prompt->transform());
  RectTransformOf(box)->SetSizeDelta({760, 420});
  box->AddComponent<Image>()->color = Color(0.14f, 0.16f, 0.22f, 1);
  GameObject* question = CreateUiObject("Question", box->transform());
  RectTransform* questionRect = RectTransformOf(question);
  questionRect->SetAnchors({0, 0.5f}, {1, 1});
  questionRect->SetSizeDelta({0, 0});
  auto* questionText = question->AddComponent<Text>();
  questionText->fontSize = 60.f;
  questionText->alignment = TextAnchor::MiddleCenter;
  questionText->color = Color(1, 1, 1, 1);
  questionText->raycastTarget = false;
  // The box is 760 wide: this button spans 40 to 420 and Quit spans 460 to 720, so a change to
  // either width must keep the gap of 40 between them.
  Button* keep = MakeButton("KeepPlaying", box->transform(), "Keep playing", {0, 0}, {40, 40}, {380, 140},
                            Color(0.2f, 0.65f, 0.3f, 1));
  Button* quit = MakeButton("Quit", box->transform(), "Quit", {1, 0}, {-40, 40}, {260, 140}, Color(0.7f, 0.25f, 0.25f, 1));

  auto* overlay = root.AddComponent<AdOverlayCanvas>();
  overlay->exitPromptObject = prompt;
  overlay->exitPromptText = questionText;
  overlay->quitButton = quit;
  overlay->keepPlayingButton = keep;
  overlay->canvas = canvas;
  overlay->bannerObject = banner;
  overlay->bannerText = bannerText;
  overlay->interstitialObject = inter;
  overlay->interstitialCountdown = interCount;
  overlay->closeInterstitial = closeInter;
  overlay->rewardedVideoObject = video;
  overlay->rewardedCountdown = videoCount;
  overlay->closeRewardedVideo = closeVideo;
  overlay->getVideoReward = claim;
  overlay->nativeContainer = nativeContainer;
  overlay->nativeObject = native;
  overlay->closeNativeAd = closeNative;
  overlay->noticeObject = notice;
  overlay->noticeText = noticeText;
  return overlay;
}

// Each overlay is listed from construction to destruction, which is what lets FirstActive find one
// without searching the scene.
AdOverlayCanvas::AdOverlayCanvas() { InstanceList<AdOverlayCanvas>::Add(this); }
AdOverlayCanvas::~AdOverlayCanvas() { InstanceList<AdOverlayCanvas>::Remove(this); }
AdOverlayCanvas* AdOverlayCanvas::FirstActive() { return InstanceList<AdOverlayCanvas>::FirstActive(); }

void AdOverlayCanvas::Awake() {
  GameObject::DontDestroyOnLoad(gameObject());
  // The panels are built active, so they are hidden here before any Show method runs; one shown
  // earlier would be hidden again.
  for (GameObject* go : {bannerObject, interstitialObject, rewardedVideoObject, nativeContainer, noticeObject,
                         exitPromptObject})
    if (go) go->SetActive(false);
  if (keepPlayingButton) keepPlayingButton->onClick.AddListener([this] { HideExitPrompt(); });
  // onQuit is tested at the click and not here, so it may be set after Awake.
  if (quitButton)
    quitButton->onClick.AddListener([this] {
      if (onQuit) onQuit();
    });
  if (closeInterstitial) closeInterstitial->onClick.AddListener([this] { CloseInterstitial(); });
  if (closeRewardedVideo) closeRewardedVideo->onClick.AddListener([this] { CloseRewardedVideo(false); });
  if (closeNativeAd) closeNativeAd->onClick.AddListener([this] { HideNativeAd(); });
  if (getVideoReward) getVideoReward->onClick.AddListener([this] { CloseRewardedVideo(true); });
}

// y serves as pivot and anchor alike, 1 for the top edge and 0 for the bottom, so the strip grows
// inward from its edge. bannerTop_ must be set before PlaceBanner, which reads it, and the banner
// is placed before it becomes visible.
void AdOverlayCanvas::ShowBanner(bool top, const std::string& sceneId) {
  RectTransform* rt = RectTransformOf(bannerObject);
  const float y = top ? 1.f : 0.f;
  rt->SetPivot({0.5f, y});
  rt->SetAnchors({0, y}, {1, y});
  bannerTop_ = top;
  PlaceBanner();
  // Written in place: the banner comes back each time a page closes, and its text keeps its room.
  if (bannerText) bannerText->text.assign("Banner ad: ").append(sceneId);
  bannerObject->SetActive(true);
}

// A phone's SDK keeps the banner inside the safe area: above the home bar at the bottom,
// under the notch at the top. Followed every frame, as the screen may change.
void AdOverlayCanvas::PlaceBanner() {
  const Rect safe = Screen::safeArea();
  // A canvas that has no scale yet counts as 1, which avoids a division by zero.
  const float scale = canvas && canvas->scaleFactor > 0.f ? canvas->scaleFactor : 1.f;
  // The inset is in pixels and the position in canvas units. On a screen 2400 high with a safe
  // area from 60 to 2300 and a scale of 1.25, a bottom banner sits at 60 / 1.25 = 48 and a top one
  // at -(100 / 1.25) = -80.
  const float inset = bannerTop_ ? static_cast<float>(Screen::height) - safe.yMax() : safe.y;
  const Vector2 at{0, (bannerTop_ ? -inset : inset) / scale};
  RectTransform* rt = RectTransformOf(bannerObject);
  if (rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
}

void AdOverlayCanvas::HideBanner() { bannerObject->SetActive(false); }

void AdOverlayCanvas::ShowInterstitial(const std::string& sceneId) {
  (void)sceneId;
  AudioListener::set_volume(0.f);
  interstitialLeft_ = interstitialSeconds;
  // With a wait of 0 the button must appear here, because Tick does nothing for a countdown that
  // is already at zero.
  closeInterstitial->gameObject()->SetActive(interstitialLeft_ <= 0.f);
  interstitialCountdown->text = interstitialLeft_ > 0.f ? "Closes in " + Seconds(interstitialLeft_) : "";
  interstitialObject->SetActive(true);
}

void AdOverlayCanvas::CloseInterstitial() {
  // Without this test, a call with no interstitial up would still set the volume.
  if (!interstitialObject->activeSelf()) return;
  interstitialObject->SetActive(false);
  AudioListener::set_volume(1.f);
}

void AdOverlayCanvas::ShowRewardedVideo(const std::string& sceneId) {
  (void)sceneId;
  AudioListener::set_volume(0.f);
  rewardedLeft_ = rewardedVideoSeconds;
  // Hides the claim button left over from an earlier video, or shows it at once when there is no
  // wait.
  getVideoReward->gameObject()->SetActive(rewardedLeft_ <= 0.f);
  rewardedCountdown->text = rewardedLeft_ > 0.f ? "Reward in " + Seconds(rewardedLeft_) : "";
  rewardedVideoObject->SetActive(true);
}

void AdOverlayCanvas::CloseRewardedVideo(bool rewarded) {
  if (!rewardedVideoObject->activeSelf()) return;
  rewardedVideoObject->SetActive(false);
  AudioListener::set_volume(1.f);
  // Runs last, when the panel is gone and the sound is back, so a handler that opens another ad
  // does not have it closed or unmuted by this call.
  if (rewarded && onRewardWatched) onRewardWatched();
}

void AdOverlayCanvas::ShowNativeAd(int x, int y, int width, int height) {
  const float s = canvas && canvas->scaleFactor > 0.f ? canvas->scaleFactor : 1.f;
  RectTransform* rt = RectTransformOf(nativeObject);
  // The position is negated in y because canvas y grows upward while the caller counts down from
  // the top. Fractions are dropped: at a scale of 1.5, x 100 and y 50 become 66 and -33.
  rt->SetAnchoredPosition({std::trunc(x / s), std::trunc(-y / s)});
  rt->SetSizeDelta({std::trunc(width / s), std::trunc(height / s)});
  nativeContainer->SetActive(true);
}

void AdOverlayCanvas::HideNativeAd() { nativeContainer->SetActive(false); }

// A notice that is still up is replaced, and its time starts afresh.
void AdOverlayCanvas::ShowNotice(const std::string& text, float seconds) {
  noticeText->text = text;
  noticeLeft_ = seconds;
  noticeObject->SetActive(true);
}

void AdOverlayCanvas::ShowExitPrompt(const std::string& product) {
  // A second call while the prompt is up must stop here: it would save the paused time scale of 0
  // as the one to restore, and the game would stay frozen after Keep playing.
  if (!exitPromptObject || exitPromptObject->activeSelf()) return;
  exitPromptText->text = "Quit " + product + "?";
  timeScaleBeforePrompt_ = Time::timeScale;
  Time::timeScale = 0.f;
  exitPromptObject->SetActive(true);
}

void AdOverlayCanvas::HideExitPrompt() {
  // Without the prompt up, the saved time scale may be out of date and must not be written back.
  if (!exitPromptObject || !exitPromptObject->activeSelf()) return;
  exitPromptObject->SetActive(false);
  Time::timeScale = timeScaleBeforePrompt_;
}

bool AdOverlayCanvas::ExitPromptShown() const { return exitPromptObject && exitPromptObject->activeSelf(); }

bool AdOverlayCanvas::BannerShown() const { return bannerObject->activeSelf(); }
bool AdOverlayCanvas::InterstitialShown() const { return interstitialObject->activeSelf(); }
bool AdOverlayCanvas::RewardedVideoShown() const { return rewardedVideoObject->activeSelf(); }
bool AdOverlayCanvas::NativeAdShown() const { return nativeContainer->activeSelf(); }

void AdOverlayCanvas::Update() {
  // Unscaled time keeps running at the time scale of 0 that the exit prompt sets, so an ad's
  // countdown goes on beneath it.
  const float dt = Time::unscaledDeltaTime;
  if (bannerObject->activeSelf()) PlaceBanner();
  if (interstitialObject->activeSelf())
    Tick(interstitialLeft_, dt, "Closes in ", interstitialCountdown, closeInterstitial->gameObject());
  if (rewardedVideoObject->activeSelf()) Tick(rewardedLeft_, dt, "Reward in ", rewardedCountdown, getVideoReward->gameObject());
  if (noticeObject->activeSelf()) {
    noticeLeft_ -= dt;
    if (noticeLeft_ <= 0.f) noticeObject->SetActive(false);
  }
}
