/*
 * Launches pooled coin images toward the counter and counts the earned amount into it once they
 * land. Fly stores the starting total, the amount and the callback, then hands every coin it
 * launches the same landing callback, which starts Roll. Rolls therefore share TotalCoinCount and
 * EarnCoinCount, and the first to get past the counting takes OnFlyOver and clears it, so later
 * ones find nothing to call. The active state of totalCoinObj doubles as the flag that a flight is
 * running.
 */
#include "game/ui/pages/fly_coin_page/fly_coin_page.h"

#include <algorithm>
#include <string>

#include "data/config_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/page_flow.h"
#include "game/pool/pool.h"
#include "game/ui/pages/fly_coin_page/fly_coin.h"
#include "game/audio/game_audio_controller.h"
#include "game/ui/effects/ui_confetti.h"

UNPARK_STATIC_RESET(FlyCoinPage, &FlyCoinPage::Reset);

using namespace engine;

namespace {
constexpr int kCoinsPerImage = 10;
constexpr int kMinImages = 3, kMaxImages = 15;
constexpr int kRollFrames = 20;
}  // namespace

// Integer division, then the clamp: 20 coins give 2, raised to 3; 100 give 10; 500 give 50, cut to
// 15. Zero still launches 3.
int FlyCoinPage::CoinImages(int amount) { return std::clamp(amount / kCoinsPerImage, kMinImages, kMaxImages); }
// The floor of 1 keeps Roll's loop moving for small amounts: 7 / 20 is 0, which would never finish
// counting.
int FlyCoinPage::RollStep(int amount) { return std::max(amount / kRollFrames, 1); }

void FlyCoinPage::Awake() {
  Instance = this;
  flyCoinsPool = PoolManager::AddPool({"Coins", PoolType::Single, flyCoinTemplate, 10, true, transform()});
  _canvas = GetComponent<Canvas>();
}

void FlyCoinPage::Start() {
  if (totalCoinIcon) {
    const Vector3 p = totalCoinIcon->position();
    targetLocalPos = ToLocal({p.x, p.y});
  }
  if (totalCoinObj) totalCoinObj->SetActive(false);
  if (bg) bg->SetActive(false);
  if (completeParticle) {
    completeParticle->Stop();
    completeParticle->Clear();
  }
}

void FlyCoinPage::OnDestroy() {
  // Clears the shared pointer only if it still names this page, so a page that has since taken
  // over stays reachable.
  if (Instance == this) Instance = nullptr;
  PoolManager::DestroyPool(flyCoinsPool);
  flyCoinsPool = nullptr;
  UIBasePage::OnDestroy();
}

void FlyCoinPage::OnOpen() {
  if (!_canvas) _canvas = GetComponent<Canvas>();
  if (_canvas) {
    _canvas->overrideSorting = true;
    _canvas->sortingOrder = kSortingOrder;
  }
}

Vector2 FlyCoinPage::ToLocal(const Vector2& screen) const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  return rt ? rt->ScreenToLocalPoint(screen) : screen;
}

void FlyCoinPage::Fly(const Vector3& source, int amount, std::function<void()> onFlyOver) {
  // The counter may have moved with the screen's shape since the page started.
  if (totalCoinIcon) {
    const Vector3 p = totalCoinIcon->position();
    targetLocalPos = ToLocal({p.x, p.y});
  }
  const Vector2 from = ToLocal({source.x, source.y});
  // The callback and both counts must be in place before any coin is launched, because a landing
  // coin's Roll reads them.
  OnFlyOver = std::move(onFlyOver);
  TotalCoinCount = PageFlow::CoinsCount();
  EarnCoinCount = amount;
  if (totalCoinCountText) totalCoinCountText->text = std::to_string(TotalCoinCount);
  if (totalCoinObj) {
    totalCoinObj->SetActive(true);
    totalCoinObj->transform()->SetAsLastSibling();
  }
  const int images = CoinImages(amount);
  for (int i = 0; i < images && flyCoinsPool; ++i) {
    GameObject* go = flyCoinsPool->GetPooledObject();
    FlyCoin* coin = go ? go->GetComponent<FlyCoin>() : nullptr;
    if (!coin) continue;
    Ref<FlyCoinPage> self(this);
    coin->Fly(from, targetLocalPos, [self] {
      if (FlyCoinPage* page = self.Get()) page->StartRoll();
    });
  }
}

void FlyCoinPage::StartRoll() { StartCoroutine(Roll()); }

Routine FlyCoinPage::Roll() {
  const int step = RollStep(EarnCoinCount);
  // The min trims the last step so the count ends exactly on the total: 107 coins with step 5 take
  // 21 frames of 5 and one of 2.
  while (EarnCoinCount > 0) {
    const int add = std::min(step, EarnCoinCount);
    TotalCoinCount += add;
    EarnCoinCount -= add;
    if (totalCoinCountText) totalCoinCountText->text = std::to_string(TotalCoinCount);
    co_await WaitForEndOfFrame();
  }
  co_await WaitForNextFrame();
  if (totalCoinObj) totalCoinObj->SetActive(false);
  if (OnFlyOver) {
    // The action may start another flight, which replaces OnFlyOver: call a copy.
    auto done = std::move(OnFlyOver);
    OnFlyOver = nullptr;
    done();
  }
}

// Fly switches the counter on and Roll switches it off, so its state spans the whole flight;
// without a counter object the answer is false.
bool FlyCoinPage::isFlying() const { return totalCoinObj && totalCoinObj->activeSelf(); }

void FlyCoinPage::Reset() {
  Instance = nullptr;
  particlesPlayed = 0;
}

void FlyCoinPage::PlayParticle() {
  // Counted even when no page or effect exists; the sound likewise depends only on the audio
  // configuration.
  ++particlesPlayed;
  UiConfetti* particle = CompleteParticle();
  if (particle) {
    particle->Stop();
    particle->Clear();
  }
  const GameConfig* game = ConfigManager::GameConfig();
  if (const AudioConfig* clips = ConfigManager::AudioConfig())
    GameAudioController::PlaySound(clips->success, game ? game->successVolumePercentage : 1.f, 1.f);
  if (particle) particle->Play();
}
