// The lot around the board, the camera framing and the exit barrier.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "game/level/environment_pole.h"
#include "game/audio/game_audio_controller.h"
#include "level_fixture.h"

using namespace leveltest;
using namespace engine;

using EnvironmentTest = LevelTest;

namespace {
// Compares axis by axis, since the layout is float arithmetic; `what` names the piece in a
// failure.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
// 0 shows the parking pattern in full, 1 leaves the lot clear.
float Blend(const EnvironmentController* e) {
  return e->parkingPatternMaterial->GetFloat(EnvironmentController::BLEND_ID);
}
}  // namespace

TEST_F(EnvironmentTest, TheLayoutFollowsTheBoardSize) {
  AddLevel(6, 9, {{kShort, 0, 0}});
  AddLevel(6, 12, {{kShort, 0, 0}});
  StartGame();
  EnvironmentController* e = LevelController::Environment;
  ASSERT_NE(e, nullptr);
  // Set before `Init` to show which coordinates it keeps. The left border keeps x = -0.7 while y
  // drops from 3 to 0 and z becomes half the height, 4.5; the top border keeps z = 8.2 and gets
  // half the width, 3, as x.
  e->leftBorder->SetLocalPosition({-0.7f, 3, 1});  // the kept coordinates are the authored ones
  e->topBorder->SetLocalPosition({1, 3, 8.2f});

  e->Init(LevelAt(0));  // 6 x 9
  struct Piece {
    const char* name;
    Vector3 got, want;
  };
  // Worked out for W = 6 and H = 9. The roads run 0.25 outside the board, hence -0.25, 6.25 and
  // 9.25, and the strips are W + 0.5 = 6.5 wide. The two outer strips are 5 deep, measured from
  // the road lines: -0.25 + 5 = 4.75 and 9.25 - 5 = 4.25. They already cover nine rows, so the
  // middle strip shrinks to its margin of 0.04.
  const Piece pieces[] = {
      {"topEnvironment", e->topEnvironment->position(), {0, 0, 14}},
      {"rightEnvironment", e->rightEnvironment->position(), {11, 0, 9}},
      {"bottomEnvironment", e->bottomEnvironment->position(), {6, 0, -5}},
      {"leftBorder", e->leftBorder->localPosition(), {-0.7f, 0, 4.5f}},
      {"leftBorder scale", e->leftBorder->localScale(), {7.5f, 1, 1}},
      {"topBorder", e->topBorder->localPosition(), {3, 0, 8.2f}},
      {"topBorder scale", e->topBorder->localScale(), {4.5f, 1, 1}},
      {"rightBorder scale", e->rightBorder->localScale(), {7.5f, 1, 1}},
      {"bottomBorder scale", e->bottomBorder->localScale(), {4.5f, 1, 1}},
      {"topRoad", e->topRoad->position(), {-0.25f, 0, 9.25f}},
      {"rightRoad", e->rightRoad->position(), {6.25f, 0, 9.25f}},
      {"bottomRoad", e->bottomRoad->position(), {6.25f, 0, -0.25f}},
      {"bottomParking", e->bottomParking->position(), {6.25f, 0, 4.75f}},
      {"bottomParking scale", e->bottomParking->localScale(), {6.5f, 1, 5}},
      {"middleParking", e->middleParking->position(), {-0.25f, 0.01f, 4.73f}},
      {"middleParking scale", e->middleParking->localScale(), {6.5f, 1, 0.04f}},
      {"topParking", e->topParking->position(), {-0.25f, 0, 4.25f}},
      {"topParking scale", e->topParking->localScale(), {6.5f, 1, 5}},
  };
  for (const Piece& p : pieces) ExpectNear(p.got, p.want, p.name);
  // End points are local to their road, so a distance in world units is divided by 150 here.
  EXPECT_FLOAT_EQ(e->topRoadEndPoint->localPosition().z, 6.5f / 150);
  EXPECT_FLOAT_EQ(e->bottomRoadEndPoint->localPosition().z, 6.5f / 150);
  // Deliberately not clamped for boards under 10 rows: H - 9.5 + 0.05 for every H, so the
  // right turn lands on the bottom road's line whatever the height (9.55, not 10.05).
  EXPECT_FLOAT_EQ(e->rightRoadEndPoint->localPosition().z, (9 - 9.5f + 0.05f + 10) / 150);
  const Vector4 tiling = e->parkingPatternMaterial->GetVector(EnvironmentController::TILING_ID);
  EXPECT_EQ(tiling, Vector4(6.5f / 3, 1, 0.25f, 0));
  EXPECT_EQ(Blend(e), 0.f);
  // The order of `EndPos` is left-out, bottom, right, top. The entries are world positions, unlike
  // the local ones checked above.
  const Vector3 ends[4] = {e->leftOutRoadEndPoint->position(), e->bottomRoadEndPoint->position(),
                           e->rightRoadEndPoint->position(), e->topRoadEndPoint->position()};
  for (int i = 0; i < 4; ++i) ExpectNear(EnvironmentController::EndPos[static_cast<size_t>(i)], ends[i], "EndPos");
  // A car on no known road finishes at the left-out road's end.
  ExpectNear(e->GetFinishPosition(nullptr), ends[0], "no road");
  ExpectNear(e->GetFinishPosition(e->leftEnvironment), ends[0], "not a road");
  ExpectNear(e->GetFinishPosition(e->rightRoad), ends[2], "right road");

  // Runs on the environment already laid out for nine rows, so the results must follow from the
  // board alone and not build on the previous layout.
  e->Init(LevelAt(1), true);  // 6 x 12, the lot clear of its pattern
  // Twelve rows leave a gap between the outer strips: 12.5 - 2 * 5 = 2.5, plus the margin of 0.04.
  EXPECT_NEAR(e->middleParking->localScale().z, 2.54f, 1e-5f);
  EXPECT_FLOAT_EQ(e->rightRoadEndPoint->localPosition().z, 12.55f / 150);
  EXPECT_FLOAT_EQ(e->parkingPatternMaterial->GetVector(EnvironmentController::TILING_ID).x, 6.5f / 3);
  EXPECT_EQ(Blend(e), 1.f);
}

TEST_F(EnvironmentTest, TheTransitionReachesTheSameLayoutWithItsOwnStripMarginAndFillsTheEndsOnArrival) {
  AddLevel(6, 8, {{kShort, 0, 0}});
  AddLevel(6, 9, {{kShort, 0, 0}});
  StartGame();
  UntilPlaying();
  EnvironmentController* e = LevelController::Environment;
  e->NewLevelTransition(LevelAt(1));
  // Zeroed as soon as the transition starts and filled only when the pieces have arrived, so
  // values read in between are not usable finish positions.
  for (const Vector3& p : EnvironmentController::EndPos) EXPECT_EQ(p, Vector3(0.f));
  EXPECT_GT(Blend(e), 0.9f);  // the pattern fades in from clear
  Run(0.25);
  EXPECT_GT(Blend(e), 0.f);
  EXPECT_LT(Blend(e), 1.f);
  // Together with the 0.25 above this makes 0.6 seconds, by which time the transition must be
  // over.
  Run(0.35);
  EXPECT_EQ(Blend(e), 0.f);
  // Nine rows leave no gap, so only the margin remains, and the transition uses 0.05 where `Init`
  // uses 0.04.
  EXPECT_NEAR(e->middleParking->localScale().z, 0.05f, 1e-5f);
  ExpectNear(e->topRoad->position(), {-0.25f, 0, 9.25f}, "topRoad");
  ExpectNear(e->rightEnvironment->position(), {11, 0, 9}, "rightEnvironment");
  ExpectNear(e->leftBorder->localScale(), {7.5f, 1, 1}, "leftBorder scale");
  EXPECT_FLOAT_EQ(e->rightRoadEndPoint->localPosition().z, 9.55f / 150);
  const Vector3 ends[4] = {e->leftOutRoadEndPoint->position(), e->bottomRoadEndPoint->position(),
                           e->rightRoadEndPoint->position(), e->topRoadEndPoint->position()};
  for (int i = 0; i < 4; ++i) ExpectNear(EnvironmentController::EndPos[static_cast<size_t>(i)], ends[i], "EndPos");
}

TEST_F(EnvironmentTest, AnEnvironmentSkinChangeReplacesTheEnvironment) {
  AddLevel(6, 8, {{kShort, 0, 0}}, {{0, 5, 7}});
  StartGame();
  UntilPlaying();
  // A `Ref` reads as null once its object is destroyed, so the old objects can be checked later
  // without touching a dangling pointer.
  Ref<GameObject> old(LevelController::Environment->gameObject());
  ObstacleController* obstacle = LevelObjectsSpawner::obstacles.at(0);
  Ref<GameObject> oldObstacle(obstacle->gameObject());
  StoreController::UnlockProduct(kEnvSkinB);  // applied on the next frame
  Engine::Frame();
  Engine::Frame();
  EXPECT_EQ(old.Get(), nullptr);
  ASSERT_NE(LevelController::Environment, nullptr);
  // 8 rows + 0.25: the replacement has been laid out for the current level, not left as authored.
  ExpectNear(LevelController::Environment->topRoad->position(), {-0.25f, 0, 8.25f}, "new topRoad");
  EXPECT_EQ(oldObstacle.Get(), nullptr);
  ASSERT_EQ(LevelObjectsSpawner::obstacles.size(), 1u);
  // Obstacles take their look from the environment skin, so the one in the level is respawned
  // along with it.
  EXPECT_EQ(LevelObjectsSpawner::obstacles[0]->gameObject()->name, "ObstacleB");
}

TEST_F(EnvironmentTest, TheCameraFramesTheLotStraightThenSwingsToThePlayAngle) {
  AddLevel(6, 8, {{kShort, 0, 0}});
  for (int i = 0; i < 4; ++i) AddLevel(6, 8, {{kShort, 0, 0}});
  StartGame();
  // With no room taken by pages the board fits as it is, and the framing is the plain one.
  cameraController->uiTop = cameraController->uiBottom = cameraController->uiSides = 0.f;
  const float v = 60.f * Mathf::Deg2Rad;
  // Derives the horizontal angle from the vertical 60 degrees on a 9:16 screen: tan(30°) * 0.5625
  // is about 0.325, which gives roughly 36 degrees. The value is kept in radians.
  const float hfov = 2.f * std::atan(std::tan(v / 2.f) * (9.f / 16.f));
  EXPECT_NEAR(CameraController::hfov, hfov, 1e-5f);
  // The diagonal of a 6 x 8 board is exactly 10, plus 1 makes 11. W + 5 is 11 too, so both
  // framings below share the same distance and differ only in direction.
  EXPECT_FLOAT_EQ(CameraController::PlayWidth(6, 8), 11.f);

  const Vector3 centre(3, 0, 4);
  // Width in view per unit of distance, about 0.65; fitting 11 units therefore puts the camera
  // about 16.9 from the centre.
  const float k = 2.f * std::tan(hfov / 2.f);
  struct Case {
    int actualLevel;
    float fov;
  };
  // Levels 3 and 4 sit on either side of the switch from the wide to the narrow field of view.
  for (Case c : {Case{0, 68.f}, Case{3, 68.f}, Case{4, 55.f}}) {
    GameController::SetActualLevelId(c.actualLevel);
    cameraController->Init(LevelAt(0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, c.fov) << c.actualLevel;
  }
  const Vector3 straight = Quat::Euler(60, 0, 0) * Vec3::forward;
  ExpectNear(cameraController->Position(), centre - straight * (11.f / k), "straight framing (W + 5)");

  GameController::SetActualLevelId(0);
  // Puts the camera back at the straight framing, so the swing starts from there.
  cameraController->Init(LevelAt(0));
  cameraController->ChangeAngleToGamePosition(LevelAt(0));
  Run(0.6);
  const Vector3 slanted = Quat::Euler(60, -15, 0) * Vec3::forward;
  ExpectNear(cameraController->Position(), centre - slanted * (11.f / k), "play angle (diagonal + 1)");
  ExpectNear(cameraController->Forward(), slanted, "play direction");
}

TEST_F(EnvironmentTest, TheBarrierGoesDownOnlyWhenTheLastOfThreeCarsHasPassed) {
  GameObject* barrier = GameObject::Create("Barrier");
  auto* animator = barrier->AddComponent<Animator>();
  ASSERT_TRUE(animator->SetController("Animators/Barrier"));
  barrier->AddComponent<EnvironmentPole>();
  auto* up = GameObject::Create("Up", barrier->transform())->AddComponent<EnvironmentPoleUp>();
  auto* down = GameObject::Create("Down", barrier->transform())->AddComponent<EnvironmentPoleDown>();
  Engine::Frame();
  const int sounds = GameAudioController::soundsAsked;
  // The handlers are called directly with no collider, so the count rests on the calls alone and
  // no physics step is involved.
  for (int i = 0; i < 3; ++i) up->OnTriggerEnter(nullptr);
  EXPECT_TRUE(animator->IsTriggerSet("up"));
  EXPECT_EQ(GameController::inColliderCar, 3);
  // The count falls 3, 2, 1, 0, and "down" must stay unset before each exit; it is set only by the
  // one that reaches 0.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(animator->IsTriggerSet("down"));
    down->OnTriggerExit(nullptr);
    EXPECT_EQ(GameController::inColliderCar, 2 - i);
  }
  EXPECT_TRUE(animator->IsTriggerSet("down"));
  // The sound counter is shared and keeps running, so only the difference from the value taken
  // before the cars counts.
  EXPECT_EQ(GameAudioController::soundsAsked - sounds, 3);
}

// The pattern draws a bay line at every third of a tile; the strips span the board's width
// plus 0.25 on each side. On every width the lines fall on the column boundaries.
TEST(EnvironmentLayout, BayLinesFallOnColumnBoundariesOnEveryWidth) {
  for (int w = 4; w <= 15; ++w) {
    // `ComputeLayout` is a pure calculation on the board size, so no level or scene has to be
    // started.
    const Vector4 tiling = EnvironmentController::ComputeLayout(w, 8, false).tiling;
    const float stripWidth = static_cast<float>(w) + 0.5f;
    for (int column = 0; column <= w; ++column) {
      // The strip starts a quarter unit before column 0, hence the + 0.25. For w = 6 and column 0,
      // u = 0.25 / 6.5, times 6.5 / 3 is 0.0833, plus the offset 0.25 is 0.3333, and three lines
      // per tile make that 1, a whole number. Each further column adds exactly 1.
      const float u = (static_cast<float>(column) + 0.25f) / stripWidth;  // across the strip
      const float at = 3.f * (u * tiling.x + tiling.z);
      EXPECT_NEAR(at, std::round(at), 1e-4f) << w << " columns, boundary " << column;
    }
    // One line per unit across the strip, so none inside a cell.
    EXPECT_NEAR(3.f * tiling.x / stripWidth, 1.f, 1e-5f) << w;
  }
}
