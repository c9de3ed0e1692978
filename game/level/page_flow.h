#pragma once
// What the pages ask of the level flow, and nothing more of it: the player's coins and
// level, the replays, the way on to the next level, the flags the result pages read, and
// the camera and level an emoji bubble follows. Pages include this, not the controllers;
// the flags the board sets too (GameFlow::LevelFailed, GameFlow::canReSetLevel) are in
// game/board/board_flow.h. Each call runs the controller's own at once.
class Level;
namespace engine {
class Camera;
}

class PageFlow {
 public:
  static int CoinsCount();
  static void CollectCoins(int amount);
  static void SpendCoins(int amount);  // the shop's purchases
  static int CurrentLevelId();  // 0-based
  static int LevelPassedNum();  // levels won in this run
  static bool WinStage();       // the level is won and its result not yet left

  // The level again from its start (the main page's replay, the defeat page's retry).
  static void ReplayLevel();
  // The level again with the cars that were left (the defeat page's continue).
  static void ReplayLevelRetry();
  // The board cleared and the next level started (with its transition or at once).
  static void NextLevel(bool withTransition);
  // The stored counters moved on to the next level without starting it.
  static void AdvanceLevelCounters();
  // The hint button's: whether a hint is offered now (a level in play past the tutorial
  // level), and the hint shown (false when no car could be named now).
  static bool HintOffered();
  static bool ShowHint();
  // The level won now (a development control).
  static void FinishLevel();
  // The level skipped for a rewarded video (the skip button): counted won, no bests set.
  static void SkipLevel();
  // Development controls: the first level, the one before (a new start of the flow).
  static void FirstLevelDev();
  static void PrevLevelDev();
  // No car counts as inside another's collider any more (after a replay).
  static void ForgetCarsInColliders();

  // The board's camera (nullptr before the game scene has one) and the level in play.
  static engine::Camera* MainCamera();
  static const Level* CurrentLevel();
};
