#include "game/templates/car_template.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/board/board_layers.h"
#include "game/board/movable_controller.h"
#include "game/templates/movable_animation.h"
#include "game/templates/template_parts.h"
#include "game/templates/template_tuning.h"

using namespace engine;

namespace templates {

namespace {
// The backing-out turn grows with the square of the speed; above this the car no longer
// lands on the road's driving line.
constexpr float kMaxSafeSpeed = 10.f;

// The body carries a local yaw of 90 degrees (the wobble's targets assume it), so parts
// are given in car space (x right, z forward) under a node that turns back by -90.
// A body style's numbers: "styles.<style>.<key>" where the style sets it, else the shared
// "<key>", else the built-in value.
struct StyleTuning {
  const TemplateTuning& t;
  std::string prefix;  // "styles.Sport." or "" for the plain car
  float Float(const std::string& key, float fallback) const {
    return t.Float(prefix + key, t.Float(key, fallback));
  }
  bool Has(const std::string& key) const { return !prefix.empty() && t.Count(prefix + key) > 0; }
  Color Colour(const std::string& key) const { return t.Color(prefix + key, Color::white()); }
};

struct CarBuilder {
  const StyleTuning& t;
  Transform* model;  // car space
  float length;

  GameObject* Box(const char* name, Material* m, Vector3 centre, Vector3 size) {
    return Part(name, model, PrimitiveType::Box, m, centre, size);
  }
  void Wheel(float x, float z) {
    const float d = t.Float("wheel.diameter", 0.36f), w = t.Float("wheel.width", 0.14f);
    Part("Wheel", model, PrimitiveType::Cylinder, MaterialAt("Materials/CarTire"), {x, d / 2, z}, {d, w, d}, {0, 0, 90});
  }
  void Wheels(int axles) {
    const float x = t.Float("wheel.track", 0.4f);
    const float inset = t.Float("wheel.inset", 0.42f);
    const float front = length / 2 - inset, back = -length / 2 + inset;
    for (int i = 0; i < axles; ++i) {
      const float z = axles == 1 ? front : front + (back - front) * static_cast<float>(i) / static_cast<float>(axles - 1);
      Wheel(-x, z);
      Wheel(x, z);
    }
  }
  // A glass house with a roof over it, from z0 (back) to z1 (front).
  void Cabin(float z0, float z1, float bottom, float height, float roofMargin) {
    const float w = t.Float("cabin.width", 0.7f);
    const float glassH = height * 0.72f;
    Box("Glass", MaterialAt("Materials/CarGlass"), {0, bottom + glassH / 2, (z0 + z1) / 2}, {w, glassH, z1 - z0});
    // The roof is shorter than the glass so the windscreen and rear window show from above.
    Box("Roof", MaterialAt("Materials/CarRoof"), {0, bottom + glassH + (height - glassH) / 2, (z0 + z1) / 2 - 0.03f},
        {w - 0.06f, height - glassH, std::max(0.1f, z1 - z0 - roofMargin)});
  }
  // What sets a body style apart on the board: a roof sign, a light bar, a spoiler, stripes
  // along the bonnet, a roof rack or chrome bumpers, each only where the style names it.
  void Extras(float bodyTop, float roofTop, float roofZ, float bodyW) {
    if (t.Has("roofSign"))
      Box("RoofSign", ColorMaterial(t.Colour("roofSign")), {0, roofTop + 0.07f, roofZ}, {0.34f, 0.14f, 0.18f});
    if (t.Has("lightBar")) {
      Box("LightBarRed", ColorMaterial({0.95f, 0.12f, 0.12f}), {-0.13f, roofTop + 0.05f, roofZ}, {0.24f, 0.1f, 0.14f});
      Box("LightBarBlue", ColorMaterial({0.12f, 0.35f, 0.95f}), {0.13f, roofTop + 0.05f, roofZ}, {0.24f, 0.1f, 0.14f});
    }
    if (t.Has("stripes")) {
      Material* stripe = ColorMaterial(t.Colour("stripes"));
      for (float x : {-0.09f, 0.09f}) Box("Stripe", stripe, {x, bodyTop + 0.005f, 0}, {0.08f, 0.01f, length - 0.2f});
    }
    if (t.Has("doorPanel"))
      for (float x : {-1.f, 1.f})
        Box("DoorPanel", ColorMaterial(t.Colour("doorPanel")), {x * (bodyW / 2 + 0.005f), bodyTop - 0.2f, 0},
            {0.01f, 0.22f, std::min(1.1f, length - 0.6f)});
    if (t.Has("spoiler")) {
      Material* wing = ColorMaterial(t.Colour("spoiler"));
      for (float x : {-0.3f, 0.3f}) Box("SpoilerPost", wing, {x, bodyTop + 0.08f, -length / 2 + 0.14f}, {0.04f, 0.16f, 0.04f});
      Box("Spoiler", wing, {0, bodyTop + 0.17f, -length / 2 + 0.14f}, {bodyW, 0.04f, 0.16f});
    }
    if (t.Has("roofRack")) {
      Material* rack = MaterialAt("Materials/MetalDark");
      for (float x : {-0.26f, 0.26f}) Box("RackRail", rack, {x, roofTop + 0.05f, roofZ}, {0.04f, 0.04f, 0.6f});
      Box("Luggage", ColorMaterial(t.Colour("roofRack")), {0, roofTop + 0.12f, roofZ}, {0.4f, 0.14f, 0.42f});
    }
    if (t.Has("bumpers"))
      for (float z : {length / 2 - 0.02f, -length / 2 + 0.02f})
        Box("Bumper", ColorMaterial(t.Colour("bumpers")), {0, bodyTop - 0.3f, z}, {bodyW + 0.04f, 0.08f, 0.08f});
  }

  void Lights(float bodyTop) {
    const float y = bodyTop - 0.1f, zf = length / 2 - 0.02f;
    for (float x : {-0.27f, 0.27f}) {
      Box("Headlight", MaterialAt("Materials/CarHeadlight"), {x, y, zf}, {0.16f, 0.08f, 0.06f});
      Box("Taillight", MaterialAt("Materials/CarTaillight"), {x, y, -zf}, {0.16f, 0.08f, 0.06f});
    }
  }
};
}  // namespace

void BuildCar(GameObject& root, int kindLength, const std::string& style) {
  const TemplateTuning& tuning = TemplateTuning::Get("Cars");
  const StyleTuning t{tuning, style.empty() ? std::string() : "styles." + style + "."};
  const float L = static_cast<float>(kindLength);
  root.layer = BoardLayers::kCar;

  auto* controller = root.AddComponent<MovableController>();
  controller->acceleration = t.Float("acceleration", 30.f);
  controller->maxSpeed = t.Float("maxSpeed", 10.f);
  if (controller->maxSpeed > kMaxSafeSpeed || controller->maxSpeed <= 0.f) {
    Debug::LogWarning(Str(tuning.file(), ": maxSpeed: ", controller->maxSpeed, " is outside 0..", kMaxSafeSpeed,
                          " (a faster car misses the road line after backing out); ", kMaxSafeSpeed, " is used"));
    controller->maxSpeed = kMaxSafeSpeed;
  }

  // Slightly smaller than the footprint, so neighbours that touch never count as a contact.
  auto* box = root.AddComponent<BoxCollider>();
  const float colliderHeight = t.Float("collider.height", 1.f);
  box->size = {t.Float("collider.width", 0.85f), colliderHeight, L - t.Float("collider.lengthMargin", 0.2f)};
  box->center = {0, colliderHeight / 2, 0};
  root.AddComponent<Rigidbody>()->isKinematic = true;

  // Child 0: the body, which the animator throws and the wobble tilts.
  GameObject* body = Node("Body", root.transform(), {0, 0, 0}, {0, 90, 0});
  const float bodyLift = t.Float("body.lift", 0.16f);
  const float bodyH = t.Float("body.height", 0.4f);
  const float bodyW = t.Float("body.width", 0.84f);
  const float bodyL = L - t.Float("body.lengthMargin", 0.14f);
  // Body space: x runs backwards along the car, z to its right (the yaw of 90 undone).
  GameObject* shell = Part("Shell", body->transform(), PrimitiveType::Box,
                           MaterialAt(tuning.String("bodyMaterial", "Materials/CarRed")), {0, bodyLift + bodyH / 2, 0},
                           {bodyL, bodyH, bodyW});
  shell->GetComponent<MeshRenderer>()->castBlobShadow = true;

  CarBuilder b{t, Node("Model", body->transform(), {0, 0, 0}, {0, -90, 0})->transform(), L};
  const float top = bodyLift + bodyH;
  if (kindLength <= 2) {
    b.Cabin(-L / 2 + 0.3f, L / 2 - 0.55f, top, t.Float("cabin.height", 0.34f), 0.3f);
    b.Wheels(2);
  } else if (kindLength == 3) {
    // A van: a tall box almost to the front, a short bonnet.
    b.Cabin(-L / 2 + 0.12f, L / 2 - 0.6f, top, t.Float("van.cabinHeight", 0.5f), 0.3f);
    b.Wheels(2);
  } else {
    // A truck: a cab at the front and a cargo box behind it.
    const float cabFront = L / 2 - 0.12f, cabBack = cabFront - t.Float("truck.cabLength", 0.8f);
    b.Cabin(cabBack + 0.05f, cabFront - 0.18f, top, t.Float("cabin.height", 0.34f), 0.2f);
    const float cargoH = t.Float("truck.cargoHeight", 0.75f);
    const float cargoBack = -L / 2 + 0.08f, cargoFront = cabBack - 0.06f;
    b.Box("Cargo", MaterialAt("Materials/CarCargo"), {0, top + cargoH / 2, (cargoBack + cargoFront) / 2},
          {bodyW + 0.02f, cargoH, cargoFront - cargoBack});
    b.Wheels(3);
  }
  // The cabin's roof: where signs and racks sit (the truck's sit on its cab).
  const float roofTop = top + (kindLength == 3 ? t.Float("van.cabinHeight", 0.5f) : t.Float("cabin.height", 0.34f));
  const float roofZ = kindLength <= 2 ? -0.125f : kindLength == 3 ? -0.24f : L / 2 - 0.12f - t.Float("truck.cabLength", 0.8f) / 2;
  b.Extras(top, roofTop, roofZ, bodyW);
  b.Lights(top);

  auto* animator = body->AddComponent<Animator>();
  animator->SetController(tuning.String("animator", "Animators/Car"));
  body->AddComponent<MovableAnimation>();

  // Child 1: the bump puff; the car flips the sign of its z to the end it bumped with.
  GameObject* hit = Node("HitParticle", root.transform(), {0, t.Float("hit.height", 0.35f), L / 2});
  auto* puffs = hit->AddComponent<ParticleSystem>();
  SetUpPuffs(*puffs, tuning, "hit");

  controller->movableRenderer = shell->GetComponent<MeshRenderer>();
  controller->collidablePart = body->transform();
  controller->animatorCar = body->transform();
  controller->hitParticle = puffs;
}

}  // namespace templates
