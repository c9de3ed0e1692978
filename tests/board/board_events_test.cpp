// The board tells what happens to its cars, in the order it happens, to every listener.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board_fixture.h"
#include "game/board/board_events.h"

using namespace boardtest;
using namespace engine;

namespace {

// Hears every car event while a test records.
class EventRecorder : public BoardListener {
 public:
  // Off except between a test's SetUp and TearDown, because the one recorder object is shared by
  // the tests and also hears other boards.
  bool recording = false;
  // In order of arrival across the cars; the pointers serve only as identities to compare and are
  // never dereferenced.
  std::vector<std::pair<const MovableController*, CarEvent>> heard;
  void OnCarEvent(MovableController& car, CarEvent event) override {
    if (recording) heard.emplace_back(&car, event);
  }
  std::vector<CarEvent> Of(const MovableController* car) const {
    std::vector<CarEvent> events;
    for (const auto& [who, event] : heard)
      if (who == car) events.push_back(event);
    return events;
  }
};
UNPARK_BOARD_LISTENER(EventRecorder);

class BoardEventsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    AddContactLevels();
    StartGame(1);
    // Cleared and switched on only after StartGame, so nothing from building the level or an
    // earlier test is counted.
    unparkBoardListener_EventRecorder.heard.clear();
    unparkBoardListener_EventRecorder.recording = true;
  }
  void TearDown() override {
    // Switched off before the base class tears the board down, so later events are not recorded.
    unparkBoardListener_EventRecorder.recording = false;
    BoardTest::TearDown();
  }
  static const EventRecorder& Heard() { return unparkBoardListener_EventRecorder; }
};

TEST_F(BoardEventsTest, ABumpIsToldToTheMoverAndTheCarItRanInto) {
  struct Case {
    int mover, hit;  // hit: the car run into, or -1 for the cone
    CarEvent moverHears;
  };
  // Both cases share one board and one record; they don't mix because each looks up different
  // cars.
  for (const Case& c : {Case{0, 1, CarEvent::HitCar}, Case{3, -1, CarEvent::HitObstacle}}) {
    MovableController* mover = Car(c.mover);
    Swipe(mover, FingerFor({0, 0, 1}));
    ASSERT_TRUE(RunUntil([&] { return mover->isCollisionMovement; }, 3.0)) << c.mover;
    // Half a second more, so that a repeated or late event would break the exact lists below.
    Run(0.5);
    EXPECT_EQ(Heard().Of(mover), (std::vector<CarEvent>{CarEvent::Started, c.moverHears})) << c.mover;
    if (c.hit >= 0) {
      EXPECT_EQ(Heard().Of(Car(c.hit)), std::vector<CarEvent>{CarEvent::Bumped});
    }
  }
}

TEST_F(BoardEventsTest, ACarLeavingIsToldFromTheSwipeToTheExit) {
  // Replaces level 1 from SetUp with the one-car level, so the car is looked up only afterwards.
  LevelController::InitLevel(db->GetLevel(0));
  Frames(1);
  MovableController* car = Car(0);
  ASSERT_NE(car, nullptr);
  Swipe(car, FingerFor({0, 0, 1}));
  // The empty check must come first, since back() on an empty list is undefined.
  ASSERT_TRUE(RunUntil([&] { return !Heard().Of(car).empty() && Heard().Of(car).back() == CarEvent::Finished; }, 20.0));
  EXPECT_EQ(Heard().Of(car),
            (std::vector<CarEvent>{CarEvent::Started, CarEvent::LeftLot, CarEvent::OnTheRoad, CarEvent::Finished}));
}

}  // namespace
