// The drive to the exit with the shipped environment: every board size from 4 x 4 to
// 15 x 15, every edge, forwards and backwards. A leaving car stays on each road's driving
// line between turns, turns once more per road than it drives, backs out with the reverse
// turn first, and reaches the exit.
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"

using namespace boardtest;
using namespace engine;

namespace {

enum class Edge { Top, Right, Bottom, Left };
const char* Name(Edge e) {
  switch (e) {
    case Edge::Top: return "top";
    case Edge::Right: return "right";
    case Edge::Bottom: return "bottom";
    default: return "left";
  }
}

// What one trip looked like.
struct Trip {
  int turns = 0;
  std::vector<float> turnYaw;  // heading change of each turn, degrees
  float worstLineDistance = 0;  // on the roads, between turns
  bool finished = false;
};

float WrapDegrees(float d) {
  while (d > 180.f) d -= 360.f;
  while (d <= -180.f) d += 360.f;
  return d;
}

class ExitRouteTest : public BoardTest {
 protected:
  struct Case {
    Edge edge;
    bool backwards;
  };
  static constexpr Case kCases[] = {{Edge::Top, false},    {Edge::Top, true},   {Edge::Right, false},
                                    {Edge::Right, true},   {Edge::Bottom, false}, {Edge::Bottom, true},
                                    {Edge::Left, false},   {Edge::Left, true}};
  // A 1 x 2 car that leaves over `edge` the way asked, and a parked car in the bottom-left
  // corner that keeps the level going.
  static nlohmann::json TripLevel(int w, int h, Case c) {
    Placed car{kCar, 0, 0, 0};
    switch (c.edge) {
      case Edge::Top: car = c.backwards ? Placed{kCar, w - 1, 2, 180} : Placed{kCar, w - 1, 1, 0}; break;
      case Edge::Bottom: car = c.backwards ? Placed{kCar, w - 1, 1, 0} : Placed{kCar, w - 1, 2, 180}; break;
      case Edge::Right: car = c.backwards ? Placed{kCar, 1, 0, 270} : Placed{kCar, 2, 0, 90}; break;
      case Edge::Left: car = c.backwards ? Placed{kCar, 2, 0, 90} : Placed{kCar, 1, 0, 270}; break;
    }
    return LevelJson(w, h, {car, {kCar, 0, h - 2, 0}});
  }
  static Vector3 Outward(Edge e) {
    switch (e) {
      case Edge::Top: return {0, 0, 1};
      case Edge::Right: return {1, 0, 0};
      case Edge::Bottom: return {0, 0, -1};
      default: return {-1, 0, 0};
    }
  }
  static int TurnsFor(Edge e) {
    switch (e) {
      case Edge::Left: return 2;
      case Edge::Bottom: return 3;
      case Edge::Right: return 4;
      default: return 5;
    }
  }
  // Distance from the driving line of the road the car is on.
  static float LineDistance(const MovableController* car, const Level* level) {
    const EnvironmentController* env = LevelController::Environment;
    const float w = static_cast<float>(level->Size().x), h = static_cast<float>(level->Size().y);
    const Vector3 p = car->Position();
    const Transform* road = car->Road();
    if (road == env->topRoad) return std::fabs(p.z - (h + 2.5f));
    if (road == env->rightRoad) return std::fabs(p.x - (w + 2.5f));
    if (road == env->bottomRoad) return std::fabs(p.z + 2.5f);
    return std::fabs(p.x + 2.5f);
  }
  // Sends the level's first car with a swipe and follows it to the exit.
  Trip Drive(Case c) {
    Trip trip;
    MovableController* car = Car(0);
    Swipe(car, FingerFor(Outward(c.edge)));
    EXPECT_TRUE(car->isMoving);
    EXPECT_EQ(car->isMovingBackwards, c.backwards);
    FinishStage last = FinishStage::WAITING;
    float turnStart = 0;
    const Level* level = Current();
    for (int frame = 0; frame < 60 * 30; ++frame) {
      Engine::Frame();
      if (!car->IsFinishing()) {
        if (last != FinishStage::WAITING || car->finishSnap.leftMoveTimes < 0) break;
        continue;
      }
      const FinishStage stage = car->finishSnap.stage;
      if (stage == FinishStage::ROTATING && last != FinishStage::ROTATING) {
        ++trip.turns;
        turnStart = car->finishSnap.euler.y;
      }
      if (stage != FinishStage::ROTATING && last == FinishStage::ROTATING)
        trip.turnYaw.push_back(WrapDegrees(car->finishSnap.euler.y - turnStart));
      if (stage == FinishStage::FINISHING)
        trip.worstLineDistance = std::max(trip.worstLineDistance, LineDistance(car, level));
      last = stage;
    }
    // The last turn ends the trip without a later stage.
    if (last == FinishStage::ROTATING || trip.turnYaw.size() < static_cast<size_t>(trip.turns))
      trip.turnYaw.push_back(WrapDegrees(car->Euler().y - turnStart));
    trip.finished = !car->IsFinishing() && car->finishSnap.leftMoveTimes < 0 &&
                    std::find(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(), car) ==
                        LevelObjectsSpawner::movables.end();
    return trip;
  }
};

TEST_F(ExitRouteTest, CarsStayOnTheDrivingLinesAndReachTheExitOnEveryBoardSize) {
  const std::pair<int, int> sizes[] = {{4, 4}, {6, 9}, {9, 12}, {15, 15}};
  AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
  std::vector<int> ids;
  for (auto [w, h] : sizes)
    for (const Case& c : kCases) ids.push_back(AddLevel(TripLevel(w, h, c)));
  StartGame(ids.front());
  size_t next = 0;
  for (auto [w, h] : sizes) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << w << " x " << h << ", " << Name(c.edge) << (c.backwards ? " backwards" : ""));
      if (next > 0) {
        LevelController::DestroyLevel();
        const Level* level = db->GetLevel(ids[next]);
        LevelController::InitLevel(level);
        // Frame the new board for play, as a level start does.
        CameraController::instance->Init(level);
        CameraController::instance->ChangeAngleToGamePosition(level);
        Run(0.6);
      }
      ++next;
      UITouchHandler::Enabled = true;
      const int onTheRoad = EmojiPage::shown[static_cast<int>(EmojiType::OnTheRoad)];
      const Trip trip = Drive(c);
      EXPECT_TRUE(trip.finished);
      EXPECT_LE(trip.worstLineDistance, 0.1f);
      EXPECT_EQ(trip.turns, TurnsFor(c.edge));
      ASSERT_EQ(trip.turnYaw.size(), static_cast<size_t>(trip.turns));
      for (size_t i = 0; i < trip.turnYaw.size(); ++i) {
        // A car that backed out turns back first (heading −90), every other turn is a right turn.
        const float expected = (i == 0 && c.backwards) ? -90.f : 90.f;
        EXPECT_NEAR(trip.turnYaw[i], expected, 0.01f) << "turn " << i;
      }
      EXPECT_EQ(EmojiPage::shown[static_cast<int>(EmojiType::OnTheRoad)], onTheRoad + 1);
      EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1) << "only the parked car is left";
      EXPECT_FALSE(GameController::WinStage);
    }
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
