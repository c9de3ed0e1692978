/*
 * Puts together trees, buildings, paving and three tappable roadside props from scaled primitives
 * under a parent transform. Tree asks the active MaterialTheme which shape to grow, while the
 * other builders are affected by a theme only through their material paths. Each prop starts with
 * PropRoot, which supplies the layer, tap box and animator, and then adds its own shapes and its
 * controller component. Positions inside a piece are relative to its own node, so the node can be
 * placed and turned as a whole.
 */
#include "game/templates/scenery.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderer.h"
#include "game/board/board_layers.h"
#include "game/board/environment_props.h"
#include "game/templates/template_parts.h"

using namespace engine;

namespace templates {

namespace {
GameObject* Block(const char* name, Transform* parent, const char* material, Vector3 centre, Vector3 size) {
  return Part(name, parent, PrimitiveType::Box, MaterialAt(material), centre, size);
}

// The root of a tappable prop: on the prop layer, with a box for the tap ray.
GameObject* PropRoot(const char* name, Transform* parent, const Vector3& at, float yaw, Vector3 boxCentre,
                     Vector3 boxSize, const char* controller) {
  GameObject* go = Node(name, parent, at, {0, yaw, 0});
  go->layer = BoardLayers::kProp;
  auto* box = go->AddComponent<BoxCollider>();
  // Centre and size are in the prop's own space, so the box turns with the yaw.
  box->center = boxCentre;
  box->size = boxSize;
  go->AddComponent<Animator>()->SetController(controller);
  return go;
}
}  // namespace

// Every dimension is multiplied by `size`, and `at` is the foot of the trunk. Any shape name other
// than "cactus" or "pine" gets the round crown. One part per tree casts the blob shadow.
void Tree(Transform* parent, const Vector3& at, float size) {
  GameObject* tree = Node("Tree", parent, at);
  Transform* t = tree->transform();
  const std::string& shape = MaterialTheme::TreeShape();
  if (shape == "cactus") {
    // A column with two arms bent upwards.
    Part("Column", t, PrimitiveType::Cylinder, MaterialAt("Materials/TreeLeaves"), {0, 0.8f * size, 0},
         {0.36f * size, 1.6f * size, 0.36f * size})
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    // At size 1 the lying arm spans x 0.15 to 0.45, starting inside the column's 0.18 radius. The
    // upright piece at x 0.42 starts at y 0.75, the arm's centre line, so the elbow is closed.
    for (float side : {-1.f, 1.f}) {
      Part("Arm", t, PrimitiveType::Cylinder, MaterialAt("Materials/TreeLeavesDark"), {side * 0.3f * size, 0.75f * size, 0},
           {0.2f * size, 0.3f * size, 0.2f * size})->transform()->SetLocalEulerAngles({0, 0, 90});
      Part("ArmUp", t, PrimitiveType::Cylinder, MaterialAt("Materials/TreeLeaves"), {side * 0.42f * size, 1.0f * size, 0},
           {0.18f * size, 0.5f * size, 0.18f * size});
    }
    // Returns before the trunk is added; the column stands in for it.
    return;
  }
  Part("Trunk", t, PrimitiveType::Cylinder, MaterialAt("Materials/TreeTrunk"), {0, 0.45f * size, 0},
       {0.22f * size, 0.9f * size, 0.22f * size});
  if (shape == "pine") {
    // Three tiers of needles, the top one lighter (frost or snow in the winter theme).
    for (int i = 0; i < 3; ++i) {
      // Each tier is 0.42 higher and 0.3 narrower than the one below. At size 1 the first spans y
      // 0.6 to 1.3 and the second 1.02 to 1.72, so they overlap by 0.28 and hide the trunk between
      // them.
      const float f = static_cast<float>(i);
      GameObject* tier = Part("Tier", t, PrimitiveType::Cone, MaterialAt(i == 2 ? "Materials/TreeLeaves" : "Materials/TreeLeavesDark"),
                              {0, (0.95f + 0.42f * f) * size, 0}, Vector3((1.2f - 0.3f * f) * size, 0.7f * size, (1.2f - 0.3f * f) * size));
      // The lowest tier is the widest, so its shadow is enough for the whole tree.
      if (i == 0) tier->GetComponent<MeshRenderer>()->castBlobShadow = true;
    }
    return;
  }
  // At size 1 the crown's underside is at 0.75, below the trunk's top at 0.9, which hides the
  // joint.
  GameObject* crown = Part("Crown", t, PrimitiveType::Sphere, MaterialAt("Materials/TreeLeaves"), {0, 1.25f * size, 0},
                           {1.1f * size, 1.0f * size, 1.1f * size});
  crown->GetComponent<MeshRenderer>()->castBlobShadow = true;
  Part("Top", t, PrimitiveType::Sphere, MaterialAt("Materials/TreeLeavesDark"), {0.1f * size, 1.75f * size, -0.05f * size},
       {0.7f * size, 0.6f * size, 0.7f * size});
}

GameObject* Building(Transform* parent, const Vector3& at, const Vector3& size, const char* material) {
  GameObject* b = Node("Building", parent, at);
  Transform* t = b->transform();
  Block("Walls", t, material, {0, size.y / 2, 0}, size);
  Block("Roof", t, "Materials/BuildingRoof", {0, size.y + 0.06f, 0}, {size.x + 0.2f, 0.12f, size.z + 0.2f});
  // Rows of windows on the four faces.
  const int floors = std::max(1, static_cast<int>(size.y / 1.2f));
  for (int f = 0; f < floors; ++f) {
    // Storeys are 1.2 apart with the first windows centred at 0.8. A height of 3 gives two floors,
    // at 0.8 and 2.0.
    const float y = 0.8f + 1.2f * static_cast<float>(f);
    // Matters only for buildings lower than 1.1: std::max still grants them one floor, and its
    // windows would reach the roof.
    if (y + 0.3f > size.y) break;
    for (float side : {-1.f, 1.f}) {
      const int nx = std::max(1, static_cast<int>(size.x / 1.1f));
      for (int i = 0; i < nx; ++i) {
        // Centres each window in its own equal share of the wall. A width of 4 gives three
        // columns, at about -1.33, 0 and 1.33.
        const float x = -size.x / 2 + (static_cast<float>(i) + 0.5f) * size.x / static_cast<float>(nx);
        // The pane is 0.04 thick and centred 0.01 outside the wall, so it sinks 0.01 in and shows
        // 0.03, with no faces coinciding.
        Block("Window", t, "Materials/BuildingWindow", {x, y, side * (size.z / 2 + 0.01f)}, {0.5f, 0.55f, 0.04f});
      }
      const int nz = std::max(1, static_cast<int>(size.z / 1.1f));
      for (int i = 0; i < nz; ++i) {
        const float z = -size.z / 2 + (static_cast<float>(i) + 0.5f) * size.z / static_cast<float>(nz);
        Block("Window", t, "Materials/BuildingWindow", {side * (size.x / 2 + 0.01f), y, z}, {0.04f, 0.55f, 0.5f});
      }
    }
  }
  return b;
}

// The corners may come in either order, since the extents are absolute values. The slab is centred
// on y 0, so 0.04 of its 0.08 thickness rises above the ground.
void Sidewalk(Transform* parent, float x0, float z0, float x1, float z1) {
  Block("Sidewalk", parent, "Materials/Sidewalk", {(x0 + x1) / 2, 0.0f, (z0 + z1) / 2},
      {std::fabs(x1 - x0), 0.08f, std::fabs(z1 - z0)});
}

GameObject* TrafficLightProp(Transform* parent, const Vector3& at, float yaw) {
  GameObject* go = PropRoot("TrafficLight", parent, at, yaw, {0, 1.4f, 0}, {0.6f, 2.8f, 0.6f}, "Animators/TrafficLight");
  Transform* t = go->transform();
  Part("Pole", t, PrimitiveType::Cylinder, MaterialAt("Materials/MetalDark"), {0, 1.0f, 0}, {0.12f, 2.0f, 0.12f});
  GameObject* head = Node("Head", t, {0, 2.0f, 0});
  Block("Housing", head->transform(), "Materials/MetalDark", {0, 0.42f, 0}, {0.36f, 0.95f, 0.3f});
  auto* light = go->AddComponent<TrafficLight>();
  const char* colours[3] = {"Materials/LightRed", "Materials/LightAmber", "Materials/LightGreen"};
  // Index 0 is red, 1 amber and 2 green, from top to bottom; both arrays use this order.
  for (int i = 0; i < 3; ++i) {
    // Heights in the head are 0.72, 0.43 and 0.14. The negative Z puts the lamps on the housing's
    // front face, at -0.15.
    const Vector3 p{0, 0.72f - 0.29f * static_cast<float>(i), -0.16f};
    light->lights[i] = Part("Light", head->transform(), PrimitiveType::Sphere, MaterialAt(colours[i]), p, Vector3(0.22f));
    light->greyLights[i] =
        Part("LightOff", head->transform(), PrimitiveType::Sphere, MaterialAt("Materials/LightOff"), p, Vector3(0.22f));
    // The grey lamp fills exactly the same space as the coloured one, so only one of a pair should
    // be active. As built, the three coloured ones show.
    light->greyLights[i]->SetActive(false);
  }
  return go;
}

GameObject* ArrowSignProp(Transform* parent, const Vector3& at, float yaw) {
  GameObject* go = PropRoot("ArrowSign", parent, at, yaw, {0, 1.6f, 0}, {1.4f, 2.4f, 0.4f}, "Animators/ArrowSign");
  Transform* t = go->transform();
  Block("Post", t, "Materials/MetalDark", {0, 0.8f, 0.05f}, {0.1f, 1.6f, 0.1f});
  Block("Board", t, "Materials/BarrierRed", {0, 1.75f, 0}, {1.3f, 1.1f, 0.08f});
  // Chevrons pointing up the road: two rows below and four steps at the top.
  auto chevron = [&](const char* name, float y) {
    // The board's front face is at -0.04 and the bars are 0.03 deep, so at -0.06 they float 0.005
    // in front of it.
    GameObject* c = Node(name, t, {0, y, -0.06f});
    // A 0.34 bar tilted by 30 degrees reaches about 0.147 to each side of its centre, so two bars
    // centred 0.13 from the middle meet there.
    Block("L", c->transform(), "Materials/SignYellow", {-0.13f, 0, 0}, {0.34f, 0.07f, 0.03f})
        ->transform()->SetLocalEulerAngles({0, 0, -30});
    Block("R", c->transform(), "Materials/SignYellow", {0.13f, 0, 0}, {0.34f, 0.07f, 0.03f})
        ->transform()->SetLocalEulerAngles({0, 0, 30});
  };
  // The six heights keep the chevrons on the board, which spans y 1.2 to 2.3.
  chevron("BottomArrow", 1.35f);
  chevron("MiddleArrow", 1.55f);
  chevron("TopArrow1", 1.75f);
  chevron("TopArrow2", 1.88f);
  chevron("TopArrow3", 2.01f);
  chevron("TopArrow4", 2.14f);
  go->AddComponent<ArrowSign>();
  return go;
}

GameObject* BuildingSignProp(Transform* parent, const Vector3& at, float yaw) {
  GameObject* go = PropRoot("BuildingSign", parent, at, yaw, {0, 0.9f, 0}, {2.2f, 1.8f, 0.5f}, "Animators/BuildingSign");
  Transform* t = go->transform();
  // Panel, stripe and legs all hang from this node, so the visible sign can move as one while the
  // root and its tap box stay put.
  GameObject* board = Node("Board", t, {0, 0, 0});
  Block("Panel", board->transform(), "Materials/SignYellow", {0, 0.95f, 0}, {2.0f, 0.9f, 0.12f});
  Block("Stripe", board->transform(), "Materials/BarrierRed", {0, 0.95f, -0.07f}, {1.7f, 0.25f, 0.02f});
  for (float x : {-0.7f, 0.7f}) Block("Leg", board->transform(), "Materials/MetalDark", {x, 0.25f, 0.05f}, {0.08f, 0.5f, 0.08f});
  go->AddComponent<BuildingSign>();
  return go;
}

}  // namespace templates
