#pragma once
// The game flow: start-up, the player's progress (level counters, coins, selected skins),
// which level comes next, the end-of-level interstitial rule, coins, skin changes, and
// turning a won level into the level-complete page.
#include "engine/core/component.h"
#include "engine/core/resources.h"
#include "game/board/board_flow.h"

class LevelDatabase;
class GameConfigurations;
class StoreProduct;
class CarSkinProduct;
class EnvironmentSkinProduct;
class PeopleSkinProduct;
class CarParticleProduct;

// The flags the board sets and the game tuning are GameFlow's (game/board/board_flow.h).
class GameController : public engine::MonoBehaviour, public GameFlow {
 public:
  // Authored references of the scene object.
  const ::LevelDatabase* levelDatabase = nullptr;
  const ::GameConfigurations* gameConfigurations = nullptr;
  const engine::Prefab* arrowTemplate = nullptr;
  float particleDuration = 1.f;

  const engine::Prefab* ArrorTemplate() const { return arrowTemplate; }
  float ParticleDuration() const { return particleDuration; }

  static inline GameController* instance = nullptr;
  static inline ::CarSkinProduct* characterSkinProduct = nullptr;
  static inline ::EnvironmentSkinProduct* environmentSkinProduct = nullptr;
  static inline ::PeopleSkinProduct* peopleSkinProduct = nullptr;
  static inline ::CarParticleProduct* carParticleProduct = nullptr;
  static inline bool StartStage = false;
  static inline bool WinStage = false;
  static inline int LevelPassedNum = 0;
  static inline int inColliderCar = 0;
  static inline int end = 0;
  static inline int end_fre = 0;

  // The scene object's references, or nothing before the game starts.
  static const ::LevelDatabase* LevelDatabase();
  static ::CarSkinProduct* CharacterSkinProduct() { return characterSkinProduct; }
  static ::EnvironmentSkinProduct* EnvironmentSkinProduct() { return environmentSkinProduct; }
  static ::PeopleSkinProduct* PeopleSkinProduct() { return peopleSkinProduct; }
  static ::CarParticleProduct* CarParticleProduct() { return carParticleProduct; }

  // Coins and the level counter stay inside 0..kCounterMax: read and added to with
  // saturation, so a hand-edited or huge stored value can neither overflow nor go negative.
  static constexpr int kCounterMax = 1'000'000'000;
  // Progress, read from and written to the settings store at once.
  static int CurrentLevelId();
  static void SetCurrentLevelId(int v);
  static int ActualLevelId();
  static void SetActualLevelId(int v);
  static int CarsSkinId();
  static int EnvironmentSkinId();
  static int CoinsCount();
  static void SetCoinsCount(int v);
  static int PeopleSkinId();
  static int CarParticleSkinId();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void StartGame();
  static void StartLevel(int levelId, bool withLogo = false);
  static void StartLevelWithTransition(int levelId);
  // The level of `levelId`, or when its file could not be loaded the next one that was
  // (warned, and stored as the level played); nullptr when there is none.
  static const Level* PlayableLevel(int levelId);
  // Brings stored level counters back inside the level database and the coins inside
  // 0..kCounterMax (each repair warned about once and stored), at start.
  static void ClampLevelCounters();
  // A win whose level-complete page was cut off without a proper quit (the record still
  // holds it): paid with the plain coins unless the page had paid, the next level stored,
  // the record cleared; logged. At start, after the counters are clamped.
  static void ApplyPendingWin();
  static void NextLevel(bool withTransition = true);
  static void CalculateNextLevel(bool withTransition);
  // The stored counters moved on to the level after the current one (the random pick once
  // the designed levels are played through), without starting it.
  static void AdvanceLevelCounters();
  static void PreviousLevel();
  static void FirstLevel();
  static void PrevLevelDev();
  static void FirstLevelDev();
  static void FinishLevel();
  static void SkipLevel();
  static void ReplayLevel();
  static void ReplayLevelRetry();
  static void CollectCoins(int amount);
  static void SpendCoins(int amount);
  static void SetCarSkin(::CarSkinProduct* product);
  static void SetEnvironmentSkin(::EnvironmentSkinProduct* product);
  static void SetPeopleSkin(::PeopleSkinProduct* product);
  static void SetParticleSkin(::CarParticleProduct* product);
  void OnProductSelected(StoreProduct* product);
  static bool ShowEndInterAd();
  void TimeCheck();

  static void Reset();

 private:
  static engine::Routine OpenSettleAfter(float seconds);
  int productListener_ = 0;
};
