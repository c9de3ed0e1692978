#include "game/templates/environment_template.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/level/environment_controller.h"
#include "game/level/environment_pole.h"
#include "game/templates/scenery.h"
#include "game/templates/template_parts.h"
#include "game/templates/template_tuning.h"

using namespace engine;

namespace templates {

namespace {
// Boards are laid out for this size until the level's own layout runs.
constexpr int kDefaultBoard = 15;
// Road surfaces sit just under the lot, each a little lower than the last so that the
// crossings never fight over depth.
constexpr float kRoadY[4] = {-0.010f, -0.013f, -0.016f, -0.019f};
constexpr float kRoadWidth = 4.5f;

GameObject* Trigger(const char* name, Transform* parent, Vector3 min, Vector3 max, int layer = 0) {
  GameObject* go = Node(name, parent);
  go->layer = layer;
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->center = (min + max) * 0.5f;
  box->size = max - min;
  return go;
}

void MakeTrigger(GameObject* road, Vector3 min, Vector3 max) {
  auto* box = road->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->center = (min + max) * 0.5f;
  box->size = max - min;
}

// A dark strip from (x0, z0) to (x1, z1) with dashes along its middle, in road-local units.
void Surface(Transform* road, float x0, float z0, float x1, float z1, float y, bool alongX) {
  Part("Asphalt", road, PrimitiveType::Plane, MaterialAt("Materials/Road"), {(x0 + x1) / 2, y, (z0 + z1) / 2},
       {std::fabs(x1 - x0), 1, std::fabs(z1 - z0)});
  Material* paint = MaterialAt("Materials/RoadLine");
  GameObject* dashes = Node("Dashes", road);
  const float from = alongX ? std::min(x0, x1) : std::min(z0, z1);
  const float to = alongX ? std::max(x0, x1) : std::max(z0, z1);
  const float mid = alongX ? (z0 + z1) / 2 : (x0 + x1) / 2;
  for (float s = from + 0.6f; s + 0.7f < to; s += 1.6f) {
    const Vector3 at = alongX ? Vector3(s + 0.35f, y + 0.004f, mid) : Vector3(mid, y + 0.004f, s + 0.35f);
    const Vector3 size = alongX ? Vector3(0.7f, 1, 0.1f) : Vector3(0.1f, 1, 0.7f);
    Part("Dash", dashes->transform(), PrimitiveType::Plane, paint, at, size);
  }
}

// End point under an axis scaled 150 along its z: the layout sets the point's local z to
// the distance / 150, which keeps the authored numbers of the road layout.
Transform* EndAxis(Transform* road, Vector3 at, float yaw, float distance) {
  GameObject* axis = Node("EndAxis", road, at, {0, yaw, 0});
  axis->transform()->SetLocalScale({1, 1, 150});
  return Node("EndPoint", axis->transform(), {0, 0, distance / 150.f})->transform();
}

// A curb: 1 unit long along its local x (the layout stretches it), on its edge.
Transform* Curb(const char* name, Transform* parent, Vector3 at, float yaw, float length) {
  GameObject* curb = Node(name, parent, at, {0, yaw, 0});
  curb->transform()->SetLocalScale({length, 1, 1});
  Part("Stone", curb->transform(), PrimitiveType::Box, MaterialAt("Materials/Curb"), {0, 0.06f, 0}, {1, 0.12f, 0.22f});
  return curb->transform();
}

// A parking strip whose plane grows from the pivot towards (dirX, dirZ).
Transform* Strip(const char* name, Transform* parent, float dirX, float dirZ, float lift, Material* pattern) {
  GameObject* strip = Node(name, parent);
  Part("Marks", strip->transform(), PrimitiveType::Plane, pattern, {0.5f * dirX, lift, 0.5f * dirZ}, {1, 1, 1});
  return strip->transform();
}

void ExitBarrier(Transform* topBlock, const TemplateTuning& t) {
  // Stands across the left-out road (x -4.75 .. -0.25) at the edge of the top scenery,
  // which the layout keeps 5 beyond the lot's far edge: the barrier stays as near the lot
  // on a small board as on a large one, so a camera that frames both shows the lot large.
  const float z = t.Float("barrier.zInTopBlock", 0.f);
  GameObject* barrier = Node("ExitBarrier", topBlock, {-2.25f, 0, z});
  barrier->AddComponent<EnvironmentPole>();
  barrier->AddComponent<Animator>()->SetController(t.String("barrier.animator", "Animators/Barrier"));
  Transform* b = barrier->transform();
  Part("Post", b, PrimitiveType::Box, MaterialAt("Materials/MetalDark"), {-2.55f, 0.55f, 0}, {0.3f, 1.1f, 0.3f});
  Part("Rest", b, PrimitiveType::Box, MaterialAt("Materials/MetalDark"), {2.45f, 0.4f, 0}, {0.14f, 0.8f, 0.14f});
  // The arm turns up about its hinge on the post; "Bar" is what the animator turns.
  GameObject* arm = Node("Bar", b, {-2.4f, 0.95f, 0});
  Part("Arm", arm->transform(), PrimitiveType::Box, MaterialAt("Materials/StripeWhite"), {2.4f, 0, 0}, {4.8f, 0.14f, 0.14f});
  for (int i = 0; i < 4; ++i)
    Part("Stripe", arm->transform(), PrimitiveType::Box, MaterialAt("Materials/BarrierRed"),
         {0.75f + 1.2f * static_cast<float>(i), 0, 0}, {0.55f, 0.16f, 0.16f});
  // Up where cars come in, down once the last of them has gone out (world x -4 .. -1).
  Trigger("PoleUp", b, {-1.5f, 0, -1.5f}, {1.5f, 2, -0.5f})->AddComponent<EnvironmentPoleUp>();
  Trigger("PoleDown", b, {-1.5f, 0, 1.0f}, {1.5f, 2, 2.0f})->AddComponent<EnvironmentPoleDown>();
}

void TopScenery(Transform* block) {
  // The left-out road runs north through x -4.75 .. -0.25 of this block; keep it clear.
  Sidewalk(block, -0.25f, -0.25f, 40.f, 0.75f);
  Sidewalk(block, -40.f, -0.25f, -4.75f, 0.75f);
  Building(block, {6.f, 0, 4.5f}, {4.f, 3.6f, 3.f}, "Materials/BuildingCream");
  BuildingSignProp(block, {6.f, 3.7f, 4.f}, 0);
  Building(block, {11.5f, 0, 5.f}, {3.5f, 5.f, 4.f}, "Materials/BuildingBlue");
  Building(block, {17.f, 0, 4.5f}, {4.5f, 3.f, 3.f}, "Materials/BuildingPink");
  Building(block, {24.f, 0, 5.f}, {4.f, 4.4f, 4.f}, "Materials/BuildingCream");
  for (float x : {3.2f, 8.8f, 14.3f, 20.f, 27.f}) Tree(block, {x, 0, 1.8f}, 0.9f);
  for (float x : {4.f, 10.f, 16.f, 22.f}) Tree(block, {x, 0, 10.f}, 1.1f);
}

void RightScenery(Transform* block) {
  // The top road continues east through z 0.25 .. 4.75 of this block.
  Sidewalk(block, -0.25f, -40.f, 0.75f, -0.25f);
  Sidewalk(block, -0.25f, 4.75f, 40.f, 5.75f);
  TrafficLightProp(block, {0.35f, 0, -0.9f}, 90);
  Building(block, {5.f, 0, -5.f}, {4.f, 4.f, 5.f}, "Materials/BuildingPink");
  Building(block, {5.5f, 0, -12.f}, {4.f, 3.f, 4.f}, "Materials/BuildingBlue");
  for (float z : {-1.5f, -8.5f, -15.f}) Tree(block, {2.f, 0, z}, 0.9f);
  for (float z : {-3.f, -10.f}) Tree(block, {9.f, 0, z}, 1.2f);
}

void BottomScenery(Transform* block) {
  // The right road continues south through x 0.25 .. 4.75 of this block.
  Sidewalk(block, -40.f, -0.75f, 0.25f, 0.25f);
  Sidewalk(block, 4.75f, -0.75f, 40.f, 0.25f);
  for (float x : {-1.5f, -5.5f, -9.5f, -13.5f}) Tree(block, {x, 0, -2.f}, 1.f);
  Building(block, {-4.f, 0, -6.5f}, {5.f, 3.f, 4.f}, "Materials/BuildingBlue");
  Building(block, {-11.f, 0, -6.f}, {4.f, 4.f, 3.f}, "Materials/BuildingCream");
}

void LeftScenery(Transform* block, Transform* env) {
  // Grass under everything, so no board size ever shows the void.
  Part("Ground", block, PrimitiveType::Plane, MaterialAt("Materials/Grass"), {10, -0.08f, 10}, {220, 1, 220});
  // The bottom road continues west through z -4.75 .. -0.25 of this block.
  Sidewalk(block, -5.75f, -0.25f, -4.75f, 45.f);
  Sidewalk(block, -5.75f, -40.f, -4.75f, -4.75f);
  ArrowSignProp(block, {-6.6f, 0, 16.f}, -90);
  for (float z : {0.5f, 6.f, 11.5f, 22.f, 28.f}) Tree(block, {-7.f, 0, z}, 1.f);
  Building(block, {-11.f, 0, 25.f}, {4.f, 3.5f, 5.f}, "Materials/BuildingPink");
  (void)env;
}
}  // namespace

void BuildEnvironment(GameObject& root) {
  const TemplateTuning& t = TemplateTuning::Get("Environment");
  auto* env = root.AddComponent<EnvironmentController>();
  Transform* r = root.transform();
  env->blendDuration = t.Float("blendDuration", 0.5f);
  Material* pattern = MaterialAt(t.String("patternMaterial", "Materials/ParkingPattern"));
  env->parkingPatternMaterial = pattern;
  const float W = kDefaultBoard, H = kDefaultBoard;

  env->topEnvironment = Node("TopEnvironment", r)->transform();
  env->rightEnvironment = Node("RightEnvironment", r)->transform();
  env->bottomEnvironment = Node("BottomEnvironment", r)->transform();
  env->leftEnvironment = Node("LeftEnvironment", r)->transform();
  TopScenery(env->topEnvironment);
  RightScenery(env->rightEnvironment);
  BottomScenery(env->bottomEnvironment);
  LeftScenery(env->leftEnvironment, r);

  // Roads, in traffic order. Trigger boxes and end points follow the road layout that
  // lands every car on the driving lines (z = H + 2.5, x = W + 2.5, z = -2.5, x = -2.5).
  GameObject* top = Node("TopRoad", r);
  MakeTrigger(top, {0.3f, 0, -0.2f}, {16.25f, 2, 0.95f});
  Surface(top->transform(), -4.5f, 0, 25.f, kRoadWidth, kRoadY[0], true);
  env->topRoadEndPoint = EndAxis(top->transform(), {-0.25f, 0, 2.25f}, 90, W + 0.5f);
  env->topRoad = top->transform();

  GameObject* right = Node("RightRoad", r);
  MakeTrigger(right, {-0.2f, 0, -16.25f}, {0.95f, 2, -0.3f});
  Surface(right->transform(), 0, kRoadWidth, kRoadWidth, -25.f, kRoadY[1], false);
  env->rightRoadEndPoint = EndAxis(right->transform(), {2.25f, 0, 0.3f}, 180, H + 0.55f);
  env->rightRoad = right->transform();

  GameObject* bottom = Node("BottomRoad", r);
  MakeTrigger(bottom, {-16.25f, 0, -0.95f}, {-0.3f, 2, 0.2f});
  Surface(bottom->transform(), kRoadWidth, 0, -25.f, -kRoadWidth, kRoadY[2], true);
  env->bottomRoadEndPoint = EndAxis(bottom->transform(), {0.25f, 0, -2.25f}, 270, W + 0.5f);
  env->bottomRoad = bottom->transform();

  GameObject* left = Node("LeftOutRoad", r, {-0.25f, 0, 0});
  MakeTrigger(left, {-0.95f, 0, 0.05f}, {0.2f, 2, 16.f});
  Surface(left->transform(), -kRoadWidth, -4.75f, 0, 45.f, kRoadY[3], false);
  env->leftOutRoadEndPoint = Node("EndPoint", left->transform(), {-2.25f, 0, 24.f})->transform();
  env->leftOutRoad = left->transform();
  ExitBarrier(env->topEnvironment, t);

  // Curbs along the four edges. The layout keeps the right curb's x and the top curb's z
  // local, so those two hang under anchors that follow the roads to the lot's far edges.
  env->leftBorder = Curb("LeftBorder", r, {-0.15f, 0, H / 2}, 90, H - 1.5f);
  env->bottomBorder = Curb("BottomBorder", r, {W / 2, 0, -0.15f}, 0, W - 1.5f);
  Transform* topAnchor = Node("TopBorderAnchor", top->transform(), {0.25f, 0, -0.25f})->transform();
  env->topBorder = Curb("TopBorder", topAnchor, {W / 2, 0, 0.15f}, 0, W - 1.5f);
  Transform* rightAnchor = Node("RightBorderAnchor", bottom->transform(), {-0.25f, 0, 0.25f})->transform();
  env->rightBorder = Curb("RightBorder", rightAnchor, {0.15f, 0, H / 2}, 90, H - 1.5f);

  // Parking strips: the bottom one grows back and left from its pivot, the others forward
  // and right; each lies a little higher than the one it may overlap on small boards.
  env->bottomParking = Strip("BottomParking", r, -1, -1, 0.002f, pattern);
  env->middleParking = Strip("MiddleParking", r, 1, 1, 0.f, pattern);
  env->topParking = Strip("TopParking", r, 1, 1, 0.004f, pattern);
  Material* freeMarks = MaterialAt(t.String("freeParkingMaterial", "Materials/FreeParking"));
  GameObject* freeTop = Node("TopFreeParking", env->leftEnvironment, {-12.f, 0, 14.f});
  Part("Marks", freeTop->transform(), PrimitiveType::Plane, freeMarks, {0, 0.002f, 0}, {6, 1, 4});
  GameObject* freeBottom = Node("BottomFreeParking", env->leftEnvironment, {-12.f, 0, 4.f});
  Part("Marks", freeBottom->transform(), PrimitiveType::Plane, freeMarks, {0, 0.002f, 0}, {6, 1, 4});
  env->topFreeParking = freeTop->transform();
  env->bottomFreeParking = freeBottom->transform();

  // Until a level lays it out, the template shows the largest board.
  const auto l = EnvironmentController::ComputeLayout(kDefaultBoard, kDefaultBoard, false);
  env->topEnvironment->SetPosition(l.topEnvironment);
  env->rightEnvironment->SetPosition(l.rightEnvironment);
  env->bottomEnvironment->SetPosition(l.bottomEnvironment);
  env->topRoad->SetPosition(l.topRoad);
  env->rightRoad->SetPosition(l.rightRoad);
  env->bottomRoad->SetPosition(l.bottomRoad);
  env->bottomParking->SetPosition(l.bottomParking);
  env->bottomParking->SetLocalScale(l.bottomParkingScale);
  env->middleParking->SetPosition(l.middleParking);
  env->middleParking->SetLocalScale(l.middleParkingScale);
  env->topParking->SetPosition(l.topParking);
  env->topParking->SetLocalScale(l.topParkingScale);
}

void BuildEnvironmentStill(GameObject& root) {
  // A square of ground, with an asphalt patch of three parking bays and a tree at its
  // corner: centred on the origin, about 4 units across.
  Transform* r = root.transform();
  Part("Ground", r, PrimitiveType::Plane, MaterialAt("Materials/Grass"), {0, 0, 0}, {4.2f, 1, 4.2f});
  Part("Asphalt", r, PrimitiveType::Plane, MaterialAt("Materials/Road"), {0.35f, 0.01f, 0.3f}, {3.1f, 1, 2.6f});
  Material* paint = MaterialAt("Materials/RoadLine");
  for (int i = 0; i < 4; ++i)
    Part("Bay", r, PrimitiveType::Plane, paint, {-0.85f + 0.8f * static_cast<float>(i), 0.015f, 0.45f}, {0.07f, 1, 1.9f});
  Part("BayEnd", r, PrimitiveType::Plane, paint, {0.35f, 0.015f, -0.5f}, {2.47f, 1, 0.07f});
  Curb("Curb", r, {0.35f, 0, 1.68f}, 0, 3.1f);
  Tree(r, {-1.35f, 0, -1.25f}, 1.25f);
}

}  // namespace templates
