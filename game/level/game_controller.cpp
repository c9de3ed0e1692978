/*
 * Drives play from start-up to the next level. Start publishes the instance, reads the selected
 * products, repairs the stored counters, settles a win left over from the last run and puts the
 * stored level on the board. A win passes through FinishLevel, which opens the settle page after a
 * delay; NextLevel applies the ad rule, advances the counters and starts the next board. Progress
 * lives in PrefsSettings and is read again on each call, while the stage flags, the ad rule's
 * numbers and the selected products are statics that Reset puts back.
 */
#include "game/level/game_controller.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "data/config_manager.h"
#include "data/level_database.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/input/input.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/camera_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_run.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/level_pool_handler.h"
#include "game/level/level_screens.h"
#include "game/progress/prefs_settings.h"
#include "game/progress/record_manager.h"
#include "game/audio/game_audio_controller.h"
#include "game/store/store_controller.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"
#include "kit/app/app_manager.h"
#include "kit/realname/real_name_auth_manager.h"

UNPARK_STATIC_RESET(GameFlow, &GameFlow::Reset);
UNPARK_STATIC_RESET(GameController, &GameController::Reset);

namespace {
// An unlocked skin is put on the board at once.
const bool kSkinUnlocksInstalled = SetSkinUnlockTargets({&GameController::SetCarSkin, &GameController::SetEnvironmentSkin,
                                                         &GameController::SetPeopleSkin, &GameController::SetParticleSkin});
}  // namespace

using namespace engine;
using Key = PrefsSettings::Key;

namespace {
// Subtracted from a product id to give the spawner an index from zero: people skin 19 becomes 0
// and 21 becomes 2, particle skin 28 becomes 0. Changing the ids in the catalogue means changing
// these too.
constexpr int kPeopleSkinFirstId = 19;
constexpr int kParticleSkinFirstId = 28;
constexpr int kDefaultEndThreshold = 7;
constexpr int kDefaultEndFrequency = 2;

// The counter is at most kCounterMax, so the number shown cannot overflow.
std::string LevelText() { return std::to_string(GameController::CurrentLevelId() + 1); }

// The sum is made in 64 bits before clamping, so it cannot wrap: 999,999,999 plus 5 gives
// 1,000,000,000, and 30 minus 50 gives 0.
int SaturatedCount(int count, std::int64_t add) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{count} + add, 0, GameController::kCounterMax));
}

// A stored counter outside lo..hi (a hand edit, an older build's overflow) is brought
// inside and stored; what was changed is added to `repairs` (one line for them all).
void RepairCounter(Key key, int lo, int hi, int fix, std::string& repairs) {
  const int stored = PrefsSettings::GetInt(key);
  // A value already in range returns before anything is written or reported.
  if (stored >= lo && stored <= hi) return;
  repairs += Str(repairs.empty() ? "" : "; ", PrefsSettings::StoredName(key), ": ", stored, " is outside ", lo, "..", hi,
                 ", using ", fix);
  PrefsSettings::SetInt(key, fix);
}
// Skin changes use this to tell whether a level is in play: once the last car has left, nothing is
// respawned.
bool CarsOnBoard() { return !LevelObjectsSpawner::IsMovablesEmpty(); }
}  // namespace

// The leading :: names the class, which the member function of the same name hides inside
// GameController. The result is null until Start has set the instance.
const ::LevelDatabase* GameController::LevelDatabase() { return instance ? instance->levelDatabase : nullptr; }
const ::GameConfigurations* GameFlow::GameConfigurations() {
  return GameController::instance ? GameController::instance->gameConfigurations : nullptr;
}

// Clamped on reading because the setter stores what it is given. ActualLevelId has no such clamp;
// PlayableLevel turns down an index outside the database.
int GameController::CurrentLevelId() { return std::clamp(PrefsSettings::GetInt(Key::CurrentLevelID), 0, kCounterMax); }
void GameController::SetCurrentLevelId(int v) { PrefsSettings::SetInt(Key::CurrentLevelID, v); }
int GameController::ActualLevelId() { return PrefsSettings::GetInt(Key::ActualLevelID); }
void GameController::SetActualLevelId(int v) { PrefsSettings::SetInt(Key::ActualLevelID, v); }
int GameController::CarsSkinId() { return PrefsSettings::GetInt(Key::CarSkinID); }
int GameController::EnvironmentSkinId() { return PrefsSettings::GetInt(Key::EnvironmentSkinID); }
int GameController::CoinsCount() { return std::clamp(PrefsSettings::GetInt(Key::CoinsCountID), 0, kCounterMax); }
void GameController::SetCoinsCount(int v) { PrefsSettings::SetInt(Key::CoinsCountID, v); }
int GameController::PeopleSkinId() { return PrefsSettings::GetInt(Key::PeopleSkinID); }
int GameController::CarParticleSkinId() { return PrefsSettings::GetInt(Key::CarParticleSkinID); }

void GameController::Reset() {
  GameFlow::Reset();
  instance = nullptr;
  characterSkinProduct = nullptr;
  environmentSkinProduct = nullptr;
  peopleSkinProduct = nullptr;
  carParticleProduct = nullptr;
  StartStage = WinStage = false;
  LevelPassedNum = 0;
  inColliderCar = 0;
  // At 0 both numbers count as not read yet, so ShowEndInterAd asks the configuration again.
  end = end_fre = 0;
}

void GameController::Awake() {
  // Must come before TimeCheck, which compares today with the day held in RecordManager::Data.
  RecordManager::Init();
  TimeCheck();
  if (const UIConfig* ui = ConfigManager::UIConfig()) {
    LevelScreens::Open(ui->FlyCoin());
    LevelScreens::Open(ui->Emoji());
  }
}

void GameController::OnEnable() {
  // The lambda holds this object's pointer, so the returned handle is kept for OnDisable to remove
  // exactly this listener.
  productListener_ = StoreController::AddProductSelectedListener([this](StoreProduct* p) { OnProductSelected(p); });
}

void GameController::OnDisable() {
  StoreController::RemoveProductSelectedListener(productListener_);
  productListener_ = 0;
}

void GameController::OnDestroy() {
  // The test keeps an old object that is destroyed late from clearing a newer object's entry.
  if (instance == this) instance = nullptr;
}

void GameController::Start() {
  // Set first: LevelDatabase() and GameConfigurations() go through the instance, and without it
  // ClampLevelCounters would see no levels.
  instance = this;
  // The cast gives null when nothing is selected or the product is of another class, so code using
  // these pointers has to allow for null.
  characterSkinProduct = dynamic_cast<::CarSkinProduct*>(StoreController::GetSelectedProduct(StoreProductType::CharacterSkin));
  environmentSkinProduct =
      dynamic_cast<::EnvironmentSkinProduct*>(StoreController::GetSelectedProduct(StoreProductType::EnvironmentSkin));
  peopleSkinProduct = dynamic_cast<::PeopleSkinProduct*>(StoreController::GetSelectedProduct(StoreProductType::PeopleSkin));
  carParticleProduct =
      dynamic_cast<::CarParticleProduct*>(StoreController::GetSelectedProduct(StoreProductType::CharacterParticleSkin));
  LevelController::Init();
  ClampLevelCounters();
  // Runs between the clamp and StartLevel: it compares and advances the repaired counters, and
  // StartLevel must then read the level it moved on to.
  ApplyPendingWin();
  StartLevel(ActualLevelId(), true);
  StartStage = true;
  WinStage = false;
  Application::vSyncCount = 1;
  // Needed after StartLevel with the logo, which prepares the environment but spawns nothing; the
  // cars, obstacles and people come in from here.
  StartGame();
  // The register pane for a player not verified, the play-time check for one who is
  // (nothing while the real-name switch is off).
  RealNameAuthManager::OnGameStart();
}

void GameController::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) AppManager::ExitGame();
}

void GameController::StartGame() {
  // While this is false, skin changes may respawn the board, and StartLevel calls that pass
  // StartStage take the plain InitLevel path.
  StartStage = false;
  LevelController::LoadObstaclesAndCars();
  if (CameraController::instance && LevelController::CurrentLevel)
    CameraController::instance->ChangeAngleToGamePosition(LevelController::CurrentLevel);
}

// levelId picks the board, but analytics and LevelRun get the current counter. With 40 levels, a
// player whose counter is 45 may play board 12 and is reported as level 46.
void GameController::StartLevel(int levelId, bool withLogo) {
  if (const UIConfig* ui = ConfigManager::UIConfig()) LevelScreens::Open(ui->Main());
  const Level* level = PlayableLevel(levelId);
  if (withLogo) {
    LevelController::InitLevelWithLogo(level);
  } else {
    LevelController::InitLevel(level);
  }
  if (CameraController::instance && level) CameraController::instance->Init(level);
  AnalyticsManager::OnLevelStart(LevelText(), "");
  LevelRun::Begin(CurrentLevelId());
}

void GameController::StartLevelWithTransition(int levelId) {
  if (const UIConfig* ui = ConfigManager::UIConfig()) LevelScreens::Open(ui->Main());
  const Level* level = PlayableLevel(levelId);
  LevelController::InitLevelWithTransition(level);
  AnalyticsManager::OnLevelStart(LevelText(), "");
  LevelRun::Begin(CurrentLevelId());
  if (CameraController::instance && level) CameraController::instance->Init(level);
  WinStage = false;
  // ShowEndInterAd skips the interstitial while this is set, so clearing it here limits a watched
  // video's effect to the level just left.
  AdsManager::IsRewardVideoPlayed = false;
  LevelFailed = false;
}

const Level* GameController::PlayableLevel(int levelId) {
  const ::LevelDatabase* db = LevelDatabase();
  const int count = db ? db->LevelsCount() : 0;
  // An index outside the database is refused, not wrapped; only unreadable levels inside it are
  // replaced.
  if (count <= 0 || levelId < 0 || levelId >= count) return nullptr;
  // A level whose file could not be read (reported when the database was loaded) would
  // leave an empty lot that can never be won: the next level that loaded is played in its
  // place, and stored as the level played.
  for (int step = 0; step < count; ++step) {
    // The index wraps: with 10 levels of which 8 and 9 are unreadable, asking for 8 tries 8, 9 and
    // then 0. Stopping after count steps tries each level once.
    const int id = (levelId + step) % count;
    if (const Level* level = db->GetLevel(id)) {
      if (id != levelId) {
        Debug::LogWarning(Str("GameController: level ", levelId + 1, " could not be loaded; playing level ", id + 1,
                              " in its place"));
        SetActualLevelId(id);
      }
      return level;
    }
  }
  return nullptr;
}

void GameController::ClampLevelCounters() {
  const ::LevelDatabase* db = LevelDatabase();
  const int count = db ? db->LevelsCount() : 0;
  if (count <= 0) {
    Debug::LogError("LevelDatabase: the database lists no levels; there is nothing to play");
    // Leaves before any repair, so a database that failed to load does not cost the player the
    // stored progress; the range 0..count - 1 would also be empty.
    return;
  }
  // Counters from an older or hand-edited settings file may point outside the levels
  // shipped now; past the designed levels the current number goes on, the level played
  // must exist.
  std::string repairs;
  const int current = PrefsSettings::GetInt(Key::CurrentLevelID);
  RepairCounter(Key::CurrentLevelID, 0, kCounterMax, std::clamp(current, 0, kCounterMax), repairs);
  const int coins = PrefsSettings::GetInt(Key::CoinsCountID);
  RepairCounter(Key::CoinsCountID, 0, kCounterMax, std::clamp(coins, 0, kCounterMax), repairs);
  // A bad value follows the current counter when that names a level. With 20 levels and 57 stored
  // here, a current counter of 12 gives 12, while a current counter of 57 gives 0.
  RepairCounter(Key::ActualLevelID, 0, count - 1, CurrentLevelId() < count ? CurrentLevelId() : 0, repairs);
  if (!repairs.empty()) Debug::LogWarning(Str(PlayerPrefs::FilePath(), ": ", repairs));
}

void GameController::ApplyPendingWin() {
  RecordData& record = RecordManager::Data;
  if (!record.pendingWin) return;
  const PendingWin win = *record.pendingWin;
  // The page had moved the counters on already: only its record was left to clear.
  if (win.level == CurrentLevelId()) {
    // Any other balance than the one at opening means the page paid (maybe the video's
    // amount); paying again here would pay twice.
    const bool paid = CoinsCount() != win.coinsBefore;
    // With coinsBefore at 100, a balance of 100 means nothing was paid and win.coins is added; a
    // balance of 300 skips the payment.
    if (!paid) CollectCoins(win.coins);
    if (record.RewardSliderValue >= 100) record.RewardSliderValue = 0;  // an unclaimed gift is forfeited
    // Below kCounterMax this makes win.level differ from the current counter. If the run ends
    // between the two saves below, the next start finds no match and just clears the record.
    AdvanceLevelCounters();
    Debug::Log(Str("GameController: level ", win.level + 1, " was won but its page did not finish; ",
                   paid ? std::string("its coins were already paid") : Str(win.coins, " coins paid"), ", level ",
                   CurrentLevelId() + 1, " is next"));
  }
  PlayerPrefs::Save();  // coins and counters on disk before the record stops owing them
  record.pendingWin.reset();
  RecordManager::Save();
}

void GameController::NextLevel(bool withTransition) {
  // Must run before the counters advance, since the rule tests the level just finished, and before
  // the transition clears IsRewardVideoPlayed.
  ShowEndInterAd();
  CalculateNextLevel(withTransition);
}

void GameController::CalculateNextLevel(bool withTransition) {
  AdvanceLevelCounters();
  UITouchHandler::CanReplay = false;
  if (withTransition) {
    StartLevelWithTransition(ActualLevelId());
  } else {
    StartLevel(ActualLevelId(), StartStage);
  }
}

void GameController::AdvanceLevelCounters() {
  const ::LevelDatabase* db = LevelDatabase();
  const int count = db ? db->LevelsCount() : 0;
  SetCurrentLevelId(SaturatedCount(CurrentLevelId(), 1));
  // With 30 levels, counter 28 moves to 29 and plays level 29; the next step to 30 has no designed
  // level and goes to the random pick.
  if (CurrentLevelId() < count) {
    SetActualLevelId(CurrentLevelId());
  } else if (count > 1) {
    // Every designed level played: a random one, never the same twice in a row.
    const int old = ActualLevelId();
    // Starting from the old index forces at least one draw, and count above 1 means there is
    // another index to find.
    int next = old;
    while (next == old) next = Random::Range(0, count);
    SetActualLevelId(next);
  } else {
    // A single designed level cannot change; replay it rather than spin forever.
    SetActualLevelId(0);
  }
}

void GameController::PreviousLevel() {
  if (ActualLevelId() > 0) {
    SetActualLevelId(ActualLevelId() - 1);
    // The current counter drops to the board's index, which after random picks can be a long way:
    // counter 45 on board 12 becomes 11 for both. At board 0 neither changes and the board is
    // started again.
    SetCurrentLevelId(ActualLevelId());
  }
  StartLevel(ActualLevelId(), StartStage);
}

void GameController::FirstLevel() {
  SetActualLevelId(0);
  SetCurrentLevelId(0);
  // A leftover count would hold the barrier up: with 1 too many, the last car out sees 2 and
  // EnvironmentPoleDown does not lower the bar.
  inColliderCar = 0;
  StartLevel(0, StartStage);
}

void GameController::PrevLevelDev() {
  LevelPoolHandler::ReturnEverythingToPool();
  LevelObjectsSpawner::DisableMovables();
  PreviousLevel();
}

void GameController::FirstLevelDev() {
  LevelPoolHandler::ReturnEverythingToPool();
  LevelObjectsSpawner::DisableMovables();
  FirstLevel();
}

Routine GameController::OpenSettleAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  if (const UIConfig* ui = ConfigManager::UIConfig()) LevelScreens::Open(ui->Settle());
}

// Handles the run, the screens and the analytics of a win, while LevelController::FinishLevel
// clears the board. SkipLevel and LevelFlow::MovableFinished each call both.
void GameController::FinishLevel() {
  LevelRun::Win(CurrentLevelId(), false);
  WinStage = true;
  if (const UIConfig* ui = ConfigManager::UIConfig()) LevelScreens::Close(ui->Main());
  LevelScreens::CoinBurst();
  // The wait needs an object to run on, so without an instance the settle page is not opened.
  if (instance) instance->StartCoroutine(OpenSettleAfter(instance->particleDuration));
  AnalyticsManager::OnLevelWin(LevelText(), "");
  GameAudioController::VibrateLevelFinish();
  LevelPassedNum += 1;
}

void GameController::SkipLevel() {
  LevelRun::Win(CurrentLevelId(), true);  // a skipped level sets no bests
  // A skipped level still has cars standing, and LevelController::FinishLevel hides just the
  // obstacles and people.
  if (instance) instance->StartCoroutine(LevelObjectsSpawner::HideBounceCars());
  LevelController::FinishLevel();
  FinishLevel();
}

void GameController::ReplayLevel() {
  // A second press during a replay is dropped before it counts as a retry; two routines at once
  // would hide and spawn the same cars.
  if (LevelController::isReplaying) return;
  LevelRun::Retry();
  LevelController::ReplayLevel();
}

void GameController::ReplayLevelRetry() {
  if (LevelController::isReplaying) return;
  LevelRun::Retry();
  LevelController::ReplayLevelRetry();
}

void GameController::CollectCoins(int amount) { SetCoinsCount(SaturatedCount(CoinsCount(), amount)); }
// The amount is widened before it is negated, because the lowest int has no positive counterpart.
// Spending more than the balance leaves 0 and reports nothing, so the caller must check the price
// first.
void GameController::SpendCoins(int amount) { SetCoinsCount(SaturatedCount(CoinsCount(), -std::int64_t{amount})); }

void GameController::SetCarSkin(::CarSkinProduct* product) {
  if (!product) return;
  // Stored before the pools are rebuilt, because MovableObject::templateLookup finds the car
  // prefabs through this pointer.
  characterSkinProduct = product;
  PrefsSettings::SetInt(Key::CarSkinID, product->id);
  LevelPoolHandler::DeleteMovablesPools();
  LevelPoolHandler::InitMovablePools();
  LevelPoolHandler::DeleteParticlePool();
  LevelPoolHandler::InitParticlePool();
  // The respawn brings back every car of the level, also those that had left.
  if (!StartStage && CarsOnBoard()) LevelObjectsSpawner::SpawnCars(true);
}

void GameController::SetEnvironmentSkin(::EnvironmentSkinProduct* product) {
  if (!product) return;
  // Must be set before ResetEnvironment, which takes the new template from it.
  environmentSkinProduct = product;
  PrefsSettings::SetInt(Key::EnvironmentSkinID, product->id);
  LevelController::ResetEnvironment();
  LevelPoolHandler::DeleteObstaclePools();
  LevelPoolHandler::InitObstaclePools();
  if (!StartStage && CarsOnBoard()) LevelObjectsSpawner::SpawnObstacles(true);
}

void GameController::SetPeopleSkin(::PeopleSkinProduct* product) {
  if (!product) return;
  peopleSkinProduct = product;
  PrefsSettings::SetInt(Key::PeopleSkinID, product->id);
  LevelObjectsSpawner::ChangePeopleSkin(PeopleSkinId() - kPeopleSkinFirstId);
}

void GameController::SetParticleSkin(::CarParticleProduct* product) {
  if (!product) return;
  carParticleProduct = product;
  PrefsSettings::SetInt(Key::CarParticleSkinID, product->id);
  LevelPoolHandler::DeleteParticlePool();
  LevelPoolHandler::InitParticlePool();
  LevelObjectsSpawner::ChangeParticleSkin(CarParticleSkinId() - kParticleSkinFirstId);
}

void GameController::OnProductSelected(StoreProduct* product) {
  if (!product) return;
  // A product whose class does not fit its type casts to null, which the setters ignore, so the
  // earlier skin stays.
  switch (product->type) {
    case StoreProductType::CharacterSkin: SetCarSkin(dynamic_cast<::CarSkinProduct*>(product)); break;
    case StoreProductType::EnvironmentSkin: SetEnvironmentSkin(dynamic_cast<::EnvironmentSkinProduct*>(product)); break;
    case StoreProductType::PeopleSkin: SetPeopleSkin(dynamic_cast<::PeopleSkinProduct*>(product)); break;
    case StoreProductType::CharacterParticleSkin: SetParticleSkin(dynamic_cast<::CarParticleProduct*>(product)); break;
  }
}

bool GameController::ShowEndInterAd() {
  const AdSceneConfig* scenes = ConfigManager::AdSceneConfig();
  const AdKeyConfig* keys = ConfigManager::AdKeyConfig();
  // The numbers are kept in statics after the first call. One configured below 1 is replaced by
  // the default, which also keeps end_fre from being a zero divisor.
  if (end < 1 && scenes) end = AppManager::GetInt(scenes->VideoEndLevelThresholdKey);
  if (end_fre < 1 && scenes) end_fre = AppManager::GetInt(scenes->VideoEndFrequencyKey);
  if (end < 1) end = kDefaultEndThreshold;
  if (end_fre < 1) end_fre = kDefaultEndFrequency;
  const int n = CurrentLevelId() + 1;
  // With the defaults 7 and 2 the ad comes after levels 7, 9 and 11; level 8 leaves a remainder of
  // 1 and has none.
  if (n < end || (n - end) % end_fre != 0 || AdsManager::IsRewardVideoPlayed) return false;
  AdsManager::ShowInterVideo(keys ? keys->InterLevelFinish : "InterLevelFinish",
                             scenes ? scenes->InterLevelFinish : "InterLevelFinish", false);
  // True means the rule asked for an ad, not that one was shown.
  return true;
}

void GameController::TimeCheck() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  RecordData& data = RecordManager::Data;
  // A second start on the same date changes nothing and writes nothing.
  if (local.tm_mday != data.day) {
    data.day = local.tm_mday;
    data.loginDayNum += 1;
    RecordManager::Save();
  }
}
