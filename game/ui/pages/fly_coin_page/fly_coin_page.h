#pragma once
// The coin overlay, open for the whole run: a reward's coins burst from a point on screen
// and fly to the coin counter, which then rolls up to the new total before the caller is
// told. It also holds the level-win effect. Drawn above every pop-up.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "game/ui/ui_base_page.h"

class Pool;
class UiConfetti;
namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class FlyCoinPage : public UIBasePage {
 public:
  static inline FlyCoinPage* Instance = nullptr;
  static constexpr int kSortingOrder = 300;

  const engine::Prefab* flyCoinTemplate = nullptr;
  engine::GameObject* bg = nullptr;
  engine::GameObject* totalCoinObj = nullptr;
  engine::Text* totalCoinCountText = nullptr;
  engine::RectTransform* totalCoinIcon = nullptr;
  Pool* flyCoinsPool = nullptr;
  engine::Vector2 targetLocalPos{0, 0};
  int TotalCoinCount = 0;
  int EarnCoinCount = 0;
  std::function<void()> OnFlyOver;
  engine::Canvas* _canvas = nullptr;
  UiConfetti* completeParticle = nullptr;

  static UiConfetti* CompleteParticle() { return Instance ? Instance->completeParticle : nullptr; }

  // Coin images of a flight: one per 10 coins, 3 to 15.
  static int CoinImages(int amount);
  // Coins the counter adds per frame: a twentieth of the amount, at least 1.
  static int RollStep(int amount);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnOpen() override;

  // Flies `amount` coins from `source` (a point in the UI's world space, which is screen
  // pixels) to the counter; `onFlyOver` runs once the counter has rolled in. Call it before
  // adding the coins to the player's total.
  void Fly(const engine::Vector3& source, int amount, std::function<void()> onFlyOver = {});
  static void PlayParticle();

  // Whether a flight (burst, flight or roll) is under way.
  bool isFlying() const;
  static inline int particlesPlayed = 0;
  static void Reset();

 private:
  engine::Vector2 ToLocal(const engine::Vector2& screen) const;
  void StartRoll();
  engine::Routine Roll();
};
