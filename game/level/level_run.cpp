#include "game/level/level_run.h"

#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "game/board/board_events.h"
#include "game/progress/level_records.h"

UNPARK_STATIC_RESET(LevelRun, &LevelRun::Reset);

namespace {
// A bump is a swipe that ends against a car or an obstacle; the car bumped into is told
// too (Bumped), which is the same bump.
class LevelRunBumps : public BoardListener {
 public:
  void OnCarEvent(MovableController&, CarEvent event) override {
    if (event == CarEvent::HitCar || event == CarEvent::HitObstacle) LevelRun::CountBump();
  }
};
UNPARK_BOARD_LISTENER(LevelRunBumps);
}  // namespace

void LevelRun::Reset() {
  levelId_ = -1;
  startTime_ = 0;
  bumps_ = hints_ = retries_ = 0;
  playing_ = false;
}

void LevelRun::Begin(int levelId) {
  Reset();
  levelId_ = levelId;
  startTime_ = engine::Time::time;
  playing_ = true;
}

void LevelRun::Retry() {
  ++retries_;
  startTime_ = engine::Time::time;
  playing_ = true;
}

void LevelRun::CountBump() {
  if (playing_) ++bumps_;
}

void LevelRun::CountHint() {
  if (playing_) ++hints_;
}

void LevelRun::Win(int levelId, bool skipped) {
  if (!playing_) return;  // told twice for one win
  playing_ = false;
  if (skipped || levelId != levelId_) {
    LevelRecords::ForgetLastWin();
    return;
  }
  LevelRecords::RecordWin(levelId, engine::Time::time - startTime_, bumps_, hints_, retries_);
}
