// The environment's roads, triggers and end points: after the layout of a W x H board
// every end point lies on the driving line where the next right turn starts.
#include <gtest/gtest.h>

#include "data/level.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "game/render/game_shaders.h"
#include "game/level/environment_controller.h"
#include "game/level/environment_pole.h"
#include "engine/anim/animator.h"
#include "templates_fixture.h"

using namespace engine;

namespace {
// Compares axis by axis, so a failure shows which coordinate is off, with `what` naming the
// object.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The world box of a trigger on an unrotated, unscaled road.
void WorldBox(const Transform* road, Vector3& lo, Vector3& hi) {
  // The centre is added as a plain world offset with half the size on either side: a box 4 long
  // centred at 3 runs from 1 to 5. The road must have a BoxCollider, since the pointer is used
  // unchecked.
  const auto* box = road->gameObject()->GetComponent<BoxCollider>();
  lo = road->position() + box->center - box->size * 0.5f;
  hi = road->position() + box->center + box->size * 0.5f;
}
}  // namespace

class EnvironmentTemplateTest : public TemplatesTest {
 protected:
  // Returns null when the template cannot be made or lacks the controller, so each test asserts on
  // the result before using it.
  EnvironmentController* Build() {
    GameObject* go = Make("Environments/Default");
    return go ? go->GetComponent<EnvironmentController>() : nullptr;
  }
};

TEST_F(EnvironmentTemplateTest, EveryFieldIsSetAndRoadsAreNamedTriggers) {
  EnvironmentController* env = Build();
  ASSERT_NE(env, nullptr);
  for (Transform* t : {env->topEnvironment, env->rightEnvironment, env->bottomEnvironment, env->leftEnvironment,
                       env->leftBorder, env->topBorder, env->rightBorder, env->bottomBorder, env->bottomParking,
                       env->middleParking, env->topParking, env->topFreeParking, env->bottomFreeParking,
                       env->leftOutRoadEndPoint, env->bottomRoadEndPoint, env->rightRoadEndPoint, env->topRoadEndPoint})
    EXPECT_NE(t, nullptr);
  ASSERT_NE(env->parkingPatternMaterial, nullptr);
  EXPECT_EQ(env->parkingPatternMaterial->shader(), GameShaders::ParkingPattern());

  // A car tells its road by these names among the children of the road's parent.
  Transform* root = env->transform();
  EXPECT_EQ(root->Find("LeftOutRoad"), env->leftOutRoad);
  EXPECT_EQ(root->Find("BottomRoad"), env->bottomRoad);
  EXPECT_EQ(root->Find("RightRoad"), env->rightRoad);
  ASSERT_NE(env->topRoad, nullptr);
  // The top road is checked by its parent, while the other three are looked up by name.
  EXPECT_EQ(env->topRoad->parent(), root);
  for (Transform* road : {env->topRoad, env->rightRoad, env->bottomRoad, env->leftOutRoad}) {
    auto* box = road->gameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << road->gameObject()->name;
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(road->gameObject()->layer, 0);
  }
}

TEST_F(EnvironmentTemplateTest, EndPointsLandOnTheDrivingLinesForEveryBoardSize) {
  EnvironmentController* env = Build();
  ASSERT_NE(env, nullptr);
  // Boards that are taller than wide and wider than tall are both here, because a square one would
  // not show width and height being swapped.
  const int sizes[][2] = {{4, 4}, {6, 9}, {6, 12}, {9, 5}, {10, 10}, {15, 15}};
  for (const auto& s : sizes) {
    const float W = static_cast<float>(s[0]), H = static_cast<float>(s[1]);
    SCOPED_TRACE(Str(s[0], "x", s[1]));
    Level level;
    level.size = {s[0], s[1]};
    // The same environment is laid out again for each size, so Init has to place things from the
    // board alone; anything added to the previous layout would drift and fail.
    env->Init(&level);
    // The index order is left-out, bottom, right, top. A 6 x 9 board gives (-2.5, 0, 24), (0, 0,
    // -2.5), (8.5, 0, 0) and (6, 0, 11.5). Only the first does not depend on the size.
    ExpectNear(EnvironmentController::EndPos[0], {-2.5f, 0, 24}, "left-out end");
    ExpectNear(EnvironmentController::EndPos[1], {0, 0, -2.5f}, "bottom end");
    ExpectNear(EnvironmentController::EndPos[2], {W + 2.5f, 0, 0}, "right end");
    ExpectNear(EnvironmentController::EndPos[3], {W, 0, H + 2.5f}, "top end");

    // The lot edges: triggers start just past the board and reach across every column/row.
    Vector3 lo, hi;
    // Edges that face the board or a neighbouring trigger are checked exactly; the far ends only
    // have to reach past the board, so those are inequalities.
    WorldBox(env->topRoad, lo, hi);
    EXPECT_NEAR(lo.z, H + 0.05f, 1e-4f);
    EXPECT_LE(lo.x, 0.05f + 1e-4f);
    EXPECT_GE(hi.x, W);
    WorldBox(env->rightRoad, lo, hi);
    EXPECT_NEAR(lo.x, W + 0.05f, 1e-4f);
    // On a 6 x 9 board this trigger ends at z = 8.95 and the top road's begins at 9.05, so the two
    // never overlap at the corner. The bottom road's end at x = 5.95 keeps the same gap to the
    // right road's start at 6.05.
    EXPECT_NEAR(hi.z, H - 0.05f, 1e-4f);
    EXPECT_LE(lo.z, 0.f);
    WorldBox(env->bottomRoad, lo, hi);
    EXPECT_NEAR(hi.z, -0.05f, 1e-4f);
    EXPECT_NEAR(hi.x, W - 0.05f, 1e-4f);
    EXPECT_LE(lo.x, 0.f);
    WorldBox(env->leftOutRoad, lo, hi);
    EXPECT_NEAR(hi.x, -0.05f, 1e-4f);
    EXPECT_GE(hi.z, H);

    // Curbs sit just outside the four edges, centred on them.
    ExpectNear(env->leftBorder->position(), {-0.15f, 0, H / 2}, "left curb");
    ExpectNear(env->rightBorder->position(), {W + 0.15f, 0, H / 2}, "right curb");
    ExpectNear(env->topBorder->position(), {W / 2, 0, H + 0.15f}, "top curb");
    ExpectNear(env->bottomBorder->position(), {W / 2, 0, -0.15f}, "bottom curb");
  }
}

TEST_F(EnvironmentTemplateTest, ExitBarrierHasItsAnimatorAboveBothTriggers) {
  EnvironmentController* env = Build();
  ASSERT_NE(env, nullptr);
  auto* pole = env->gameObject()->GetComponentInChildren<EnvironmentPole>(true);
  ASSERT_NE(pole, nullptr);
  auto* animator = pole->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  auto* up = pole->GetComponentInChildren<EnvironmentPoleUp>(true);
  auto* down = pole->GetComponentInChildren<EnvironmentPoleDown>(true);
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  // Both triggers must be direct children of the pole, the object that carries the animator.
  EXPECT_EQ(up->transform()->parent(), pole->transform());
  EXPECT_EQ(down->transform()->parent(), pole->transform());
  // Across the driving line x = -2.5: cars pass the up trigger before the down trigger.
  for (auto* c : {static_cast<Component*>(up), static_cast<Component*>(down)}) {
    auto* box = c->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    // Adding the collider's centre directly holds for a trigger that is neither rotated nor
    // scaled.
    const Vector3 centre = c->transform()->position() + box->center;
    // The box has to reach more than 0.5 past the line on both sides, so it must cover at least x
    // = -3 to x = -2.
    EXPECT_LT(centre.x - box->size.x / 2, -2.5f - 0.5f);
    EXPECT_GT(centre.x + box->size.x / 2, -2.5f + 0.5f);
  }
  // Cars leave towards the left-out end at z = 24, so the trigger with the smaller z is the one
  // they meet first.
  EXPECT_LT(up->transform()->position().z + up->GetComponent<BoxCollider>()->center.z,
            down->transform()->position().z + down->GetComponent<BoxCollider>()->center.z);
}
