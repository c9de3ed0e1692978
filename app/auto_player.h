#pragma once
// A bot that plays the board through the real input path. It asks the level solver for a
// car whose way off the board is clear (a gate counting as open, the pedestrian as
// passing), waits while a closed gate or the pedestrian is in that way, presses the car at
// its screen point and drags past the swipe threshold in its leaving direction. When no
// car has a clear way (a bump left one standing in the way), it asks the exact search
// where the cars stand now and plays the first move of the shortest win, a planned bump;
// on a board no line of play can empty it taps the replay button. After a
// win it taps the level-complete page's next-level button, after a defeat the defeat
// page's plain retry, and closes other pop-ups, so a run plays level after level.
//
// With `levels` > 0 it counts: a level is won once the next level has started (the coins
// are paid by then), lost on a defeat or when it makes no progress; it prints one line per
// level and a summary, and quits the game after `levels` results.
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "tools/solver/level_solver.h"
#include "tools/solver/position_search.h"

namespace engine {
class Button;
}
class MovableController;
class ObstacleController;

class AutoPlayer : public engine::MonoBehaviour {
 public:
  float interval = 0.3f;        // seconds of game time between looks at the board
  int levels = 0;               // 0: play until the run's own limit
  float giveUpSeconds = 300.f;  // a level still unresolved after this long is lost
  int swipes = 0;
  int taps = 0;  // taps on page buttons
  int won = 0, lost = 0;

  // Set at the end of a counted run: every level was won, and the game seconds it took.
  static inline bool runSucceeded = false;
  static inline double runSimulatedSeconds = 0;

  void Start() override;

 private:
  engine::Routine Play();
  // Taps the open result page's button to go on; false when no result page is open.
  bool TapPageButton();
  // One swipe on a car that can leave now; false when none can yet.
  bool SwipeACar();
  // Presses car `i` of the board and drags it by board step `step`; false when no
  // point of it can be pressed now.
  bool SwipeCar(std::size_t i, Vector2Int step);
  // With every car standing and none free: the shortest win's first move, or the replay
  // button when the board is lost.
  bool PlayPlannedMove();
  // Whether a closed gate (or one about to close) is in `lane`.
  bool WayHeldUp(const BoardCells& lane);
  // Whether the pedestrian may be where `car`, sent along `step`, crosses its walk.
  bool PedestrianInWay(const MovableController& car, const BoardCells& cells, Vector2Int step,
                       const BoardCells& lane) const;
  void TrackGates();
  // Counting: results of the level being played.
  void BeginAttempt();
  bool CheckResult();  // true once the run is over
  void Finish();

  solver::Puzzle puzzle_;  // kept between looks, so a long run allocates nothing new
  solver::Grid grid_;
  solver::PositionSearch search_;
  std::vector<MovableController*> cars_;  // puzzle_.cars[i] is cars_[i]
  struct GateState {
    const ObstacleController* gate;
    bool open;
    double since;
  };
  std::vector<GateState> gates_;

  int attemptCounter_ = -1;  // the level counter when the attempt began
  int attemptLevel_ = 0;     // the level number shown
  double attemptStart_ = 0;
  int attemptSwipes_ = 0, attemptBumps_ = 0;
  bool failSeen_ = false;
  std::vector<const MovableController*> sent_;  // swiped, not yet out or back; by address
  // A pop-up's buttons, looked over for its close button: gathered again only when the
  // object tree's shape changed since (or for another page).
  std::vector<engine::Button*> buttons_;
  const void* buttonsPage_ = nullptr;
  std::uint64_t buttonsTree_ = 0;
  double runStart_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
};
