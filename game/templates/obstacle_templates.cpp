/*
 * Assembles one board obstacle under a given root from primitive shapes. BuildObstacle puts the
 * controller, collider and body on the root, then a Model node holding a Visual node, and the kind
 * number picks the helper that fills Visual. The helpers only add shapes; BuildObstacle alone
 * wires the controller's references to them. Materials are looked up by path through MaterialAt,
 * so a MaterialTheme alive during the build changes the look without touching the shapes.
 */
#include "game/templates/obstacle_templates.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/board/board_layers.h"
#include "game/board/obstacle_controller.h"
#include "game/templates/scenery.h"
#include "game/templates/template_parts.h"
#include "game/templates/template_tuning.h"

using namespace engine;

namespace templates {

namespace {

GameObject* Box(const char* name, Transform* parent, const char* material, Vector3 centre, Vector3 size) {
  return Part(name, parent, PrimitiveType::Box, MaterialAt(material), centre, size);
}
GameObject* Cyl(const char* name, Transform* parent, const char* material, Vector3 centre, Vector3 size) {
  return Part(name, parent, PrimitiveType::Cylinder, MaterialAt(material), centre, size);
}
void Shadow(GameObject* part) { part->GetComponent<MeshRenderer>()->castBlobShadow = true; }

// The band is 0.33 wide because the cone, tapering from 0.56 over a height of 0.92, is still about
// 0.32 wide at the band's lower edge (y 0.43). A narrower band would sink into the cone there.
void Cone(Transform* m) {
  Box("Base", m, "Materials/ConeOrange", {0, 0.04f, 0}, {0.72f, 0.08f, 0.72f});
  Shadow(Part("Cone", m, PrimitiveType::Cone, MaterialAt("Materials/ConeOrange"), {0, 0.5f, 0}, {0.56f, 0.92f, 0.56f}));
  Cyl("Band", m, "Materials/StripeWhite", {0, 0.5f, 0}, {0.33f, 0.14f, 0.33f});
}

// Hoops and lid stand slightly proud of the drum so no faces coincide: the hoops are 0.01 wider on
// each side, and the lid tops out at 0.855 against the drum's 0.84.
void Barrel(Transform* m) {
  Shadow(Cyl("Drum", m, "Materials/BarrelBlue", {0, 0.42f, 0}, {0.7f, 0.84f, 0.7f}));
  for (float y : {0.22f, 0.62f}) Cyl("Hoop", m, "Materials/Metal", {0, y, 0}, {0.72f, 0.05f, 0.72f});
  Cyl("Lid", m, "Materials/MetalDark", {0, 0.845f, 0}, {0.6f, 0.02f, 0.6f});
}

void Bench(Transform* m, float length) {
  const float l = length - 0.3f;
  for (float x : {-0.12f, 0.f, 0.12f}) Box("Slat", m, "Materials/Wood", {x, 0.45f, 0}, {0.1f, 0.05f, l});
  for (float y : {0.65f, 0.8f}) Box("Back", m, "Materials/Wood", {0.26f, y, 0}, {0.05f, 0.1f, l});
  // Legs and rests sit 0.15 in from the slat ends. A bench two cells long has l = 1.7, which puts
  // them at z -0.7 and 0.7.
  for (float z : {-l / 2 + 0.15f, l / 2 - 0.15f}) {
    Box("Leg", m, "Materials/MetalDark", {0, 0.22f, z}, {0.4f, 0.44f, 0.06f});
    Box("Rest", m, "Materials/MetalDark", {0.26f, 0.6f, z}, {0.05f, 0.4f, 0.06f});
  }
}

void BigTree(Transform* m) {
  Cyl("Bed", m, "Materials/Stone", {0, 0.06f, 0}, {1.6f, 0.12f, 1.6f});
  // Starts at 0.1, just under the bed's top at 0.12, so no gap shows below the trunk. The shape
  // itself follows the active theme.
  Tree(m, {0, 0.1f, 0}, 1.45f);
}

void Hydrant(Transform* m) {
  Shadow(Cyl("Body", m, "Materials/HydrantRed", {0, 0.3f, 0}, {0.32f, 0.6f, 0.32f}));
  Part("Cap", m, PrimitiveType::Sphere, MaterialAt("Materials/HydrantRed"), {0, 0.6f, 0}, {0.3f, 0.22f, 0.3f});
  // A cylinder's length runs along Y, so the quarter turn about Z lays these 0.5 units along X,
  // and 0.09 sticks out on each side of the body.
  Cyl("Nozzles", m, "Materials/Metal", {0, 0.4f, 0}, {0.14f, 0.5f, 0.14f})->transform()->SetLocalEulerAngles({0, 0, 90});
  Cyl("Foot", m, "Materials/HydrantRed", {0, 0.04f, 0}, {0.42f, 0.08f, 0.42f});
}

void Planter(Transform* m, float length) {
  const float l = length - 0.2f;
  Shadow(Box("Tub", m, "Materials/Planter", {0, 0.25f, 0}, {0.75f, 0.5f, l}));
  Box("Soil", m, "Materials/TreeTrunk", {0, 0.5f, 0}, {0.62f, 0.02f, l - 0.12f});
  for (int i = 0; i < static_cast<int>(length) * 2; ++i) {
    // Spreads the bushes evenly, 0.3 in from each end of the tub. Length 2 gives l = 1.8 and four
    // bushes at z -0.6, -0.2, 0.2 and 0.6. The std::max keeps the divisor at 1 or more.
    const float z = -l / 2 + 0.3f + (l - 0.6f) * static_cast<float>(i) / std::max(1.f, length * 2 - 1);
    Part("Bush", m, PrimitiveType::Sphere, MaterialAt(i % 2 ? "Materials/Flowers" : "Materials/TreeLeaves"),
         {0, 0.62f, z}, {0.5f, 0.4f, 0.5f});
  }
}

// Two posts and a bar the movement loop lifts clear of the cars and lowers again.
Transform* Gate(Transform* m, float width) {
  // Keeps the posts inside the footprint: at width 3 they stand at x -1.32 and 1.32, with outer
  // faces at 1.43 of the available 1.5.
  const float x = width / 2 - 0.18f;
  for (float s : {-1.f, 1.f}) {
    Shadow(Box("Post", m, "Materials/MetalDark", {s * x, 1.0f, 0}, {0.22f, 2.0f, 0.22f}));
    Box("Cap", m, "Materials/BarrierRed", {s * x, 2.05f, 0}, {0.26f, 0.1f, 0.26f});
  }
  // The node stays at the origin and its shapes carry the height, so the positions in the movement
  // data are plain offsets from the closed pose.
  GameObject* bar = Node("Bar", m, {0, 0, 0});
  // The rail ends at x - 0.1 while a post's inner face is at x - 0.11, so the closed bar reaches
  // 0.01 into each post at any width.
  Box("Rail", bar->transform(), "Materials/StripeWhite", {0, 0.55f, 0}, {2 * x - 0.2f, 0.22f, 0.12f});
  for (int i = -2; i <= 2; ++i)
    Box("Stripe", bar->transform(), "Materials/BarrierRed", {0.33f * static_cast<float>(i), 0.55f, 0}, {0.16f, 0.24f, 0.14f});
  return bar->transform();
}

// Only the basin and the water follow the footprint; column, bowl and spout keep their size.
void Fountain(Transform* m, float width, float length) {
  Shadow(Box("Basin", m, "Materials/Stone", {0, 0.2f, 0}, {width - 0.2f, 0.4f, length - 0.2f}));
  Box("Water", m, "Materials/Water", {0, 0.36f, 0}, {width - 0.5f, 0.06f, length - 0.5f});
  Cyl("Column", m, "Materials/Stone", {0, 0.7f, 0}, {0.3f, 0.7f, 0.3f});
  Cyl("Bowl", m, "Materials/Stone", {0, 1.05f, 0}, {0.9f, 0.12f, 0.9f});
  Part("Spout", m, PrimitiveType::Sphere, MaterialAt("Materials/Water"), {0, 1.22f, 0}, {0.5f, 0.3f, 0.5f});
}

// The parts overlap a little in height so no gap opens: pillars end at 1.7 inside eaves that start
// at 1.68, and the roof starts at 1.8, below the eaves' top at 1.82.
void Pavilion(Transform* m, float width, float length) {
  Box("Floor", m, "Materials/Stone", {0, 0.05f, 0}, {width - 0.2f, 0.1f, length - 0.2f});
  const float x = width / 2 - 0.35f, z = length / 2 - 0.35f;
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) Cyl("Pillar", m, "Materials/StripeWhite", {sx * x, 0.9f, sz * z}, {0.18f, 1.6f, 0.18f});
  Shadow(Box("Eaves", m, "Materials/PavilionRoof", {0, 1.75f, 0}, {width - 0.1f, 0.14f, length - 0.1f}));
  Part("Roof", m, PrimitiveType::Cone, MaterialAt("Materials/PavilionRoof"), {0, 2.25f, 0},
       {width * 0.95f, 0.9f, length * 0.95f});
}

std::vector<ObstacleController::MovementData> GateLoop(const TemplateTuning& t, const Vector3& closed,
                                                       const Vector3& open) {
  const float hold = t.Float("gate.holdSeconds", 2.f), move = t.Float("gate.moveSeconds", 0.5f);
  // The tuning file stores the number of the Ease::Type value, so reordering that enum changes
  // what an existing file selects.
  const auto ease = static_cast<Ease::Type>(t.Int("gate.ease", static_cast<int>(Ease::Type::SineInOut)));
  // Hold closed, open, hold open, close: 5 seconds a round with the defaults. The last value is
  // true for the two steps that end closed and false for the two that end open, so it changes as a
  // move starts.
  return {{Ease::Type::Linear, hold, closed, true},
          {ease, move, open, false},
          {Ease::Type::Linear, hold, open, false},
          {ease, move, closed, true}};
}
}  // namespace

void BuildObstacle(GameObject& root, int kind, int width, int length) {
  const TemplateTuning& t = TemplateTuning::Get("Obstacles");
  const float w = static_cast<float>(width), l = static_cast<float>(length);
  root.layer = BoardLayers::kObstacle;
  auto* obstacle = root.AddComponent<ObstacleController>();

  auto* box = root.AddComponent<BoxCollider>();
  const float margin = t.Float("colliderMargin", 0.15f), height = t.Float("colliderHeight", 1.2f);
  // The margin is split over both sides: a 1 x 2 footprint with 0.15 gives a box of 0.85 x 1.85,
  // 0.075 short of each edge.
  box->size = {w - margin, height, l - margin};
  box->center = {0, height / 2, 0};
  root.AddComponent<Rigidbody>()->isKinematic = true;

  // The wobble tilts "Model"; the directional hit animation rocks "Visual" inside it.
  GameObject* model = Node("Model", root.transform());
  GameObject* visual = Node("Visual", model->transform());
  Transform* m = visual->transform();
  switch (kind) {
    case 0: Cone(m); break;
    case 1: Barrel(m); break;
    case 2: Bench(m, l); break;
    case 3: BigTree(m); break;
    case 4: Hydrant(m); break;
    case 5: Planter(m, l); break;
    case 6: {
      Transform* bar = Gate(m, w);
      // The default lift takes the rail's underside from 0.44 to 1.59, and its top stays below the
      // 2.0 post tops.
      const Vector3 closed{0, 0, 0}, open = t.Vec3("gate.openOffset", {0, 1.15f, 0});
      obstacle->isMoving = true;
      obstacle->movablePart = bar;
      obstacle->blockingCollider = box;
      obstacle->movementData = GateLoop(t, closed, open);
      break;
    }
    case 7: Fountain(m, w, l); break;
    case 8: Pavilion(m, w, l); break;
    // The build goes on after the log, so an unknown kind still gets its collider, body and hit
    // effect.
    default: Debug::LogError(Str("Templates: obstacle kind ", kind, " has no model; it stays invisible")); break;
  }
  obstacle->collidablePart = model->transform();
  if (!obstacle->blockingCollider) obstacle->blockingCollider = box;

  visual->AddComponent<Animator>()->SetController(t.String("animator", "Animators/Obstacle"));
  obstacle->collisionAnimation = visual->AddComponent<ObstacleCollisionAnimation>();

  // Hangs from the root, not from Model, so the wobble does not tilt the puffs.
  GameObject* hit = Node("HitParticle", root.transform(), {0, 0.5f, 0});
  auto* puffs = hit->AddComponent<ParticleSystem>();
  SetUpPuffs(*puffs, t, "hit");
  auto* particle = hit->AddComponent<ObstacleCollisionParticle>();
  particle->particle = puffs;
  obstacle->collisionParticle = particle;
}

}  // namespace templates
