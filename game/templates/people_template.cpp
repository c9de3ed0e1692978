/*
 * Builds the pedestrian on the given root: BuildPedestrian puts the controller, the trigger box
 * and a kinematic body on the root, then adds one child per look. Each look starts from a built-in
 * entry, is overridden field by field from the "People" tuning, and goes to Appearance, which
 * assembles the figure from primitives and gives it an animator. The looks become children in
 * index order and only the first stays active, so the loop's order decides which child stands for
 * which look.
 */
#include "game/templates/people_template.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/board/people_controller.h"
#include "game/templates/template_parts.h"
#include "game/templates/template_tuning.h"

using namespace engine;

namespace templates {

namespace {
// The four colours come first so that a table row can list just those and leave the height and
// extras at their defaults.
struct Look {
  Color shirt, pants, hair, skin;
  float height = 1.f;  // children are smaller; cars run them over without a jolt
  bool hat = false, bag = false, skirt = false;
  Color hatColour = Color::white(), bagColour = Color::white();
};

// Built-in looks, used where the tuning file names fewer.
const Look kLooks[kMinPeopleAppearances] = {
    {{0.95f, 0.30f, 0.25f}, {0.20f, 0.25f, 0.45f}, {0.25f, 0.16f, 0.08f}, {0.96f, 0.78f, 0.62f}},
    {{0.20f, 0.55f, 0.95f}, {0.25f, 0.25f, 0.28f}, {0.10f, 0.08f, 0.06f}, {0.86f, 0.64f, 0.48f}},
    {{0.30f, 0.80f, 0.35f}, {0.45f, 0.32f, 0.20f}, {0.95f, 0.80f, 0.35f}, {0.98f, 0.82f, 0.68f}},
    {{0.98f, 0.80f, 0.15f}, {0.15f, 0.20f, 0.35f}, {0.55f, 0.27f, 0.10f}, {0.70f, 0.48f, 0.32f}},
    {{0.70f, 0.35f, 0.90f}, {0.30f, 0.30f, 0.30f}, {0.10f, 0.10f, 0.10f}, {0.96f, 0.78f, 0.62f}},
    {{1.00f, 0.55f, 0.75f}, {0.90f, 0.90f, 0.90f}, {0.40f, 0.22f, 0.10f}, {0.88f, 0.68f, 0.52f}},
    {{0.15f, 0.75f, 0.75f}, {0.35f, 0.25f, 0.18f}, {0.80f, 0.30f, 0.15f}, {0.98f, 0.84f, 0.70f}},
    {{0.98f, 0.98f, 0.98f}, {0.12f, 0.12f, 0.14f}, {0.20f, 0.12f, 0.06f}, {0.55f, 0.38f, 0.25f}},
    {{1.00f, 0.50f, 0.10f}, {0.25f, 0.40f, 0.25f}, {0.60f, 0.60f, 0.62f}, {0.96f, 0.78f, 0.62f}},
};

void Appearance(Transform* root, int index, const Look& look, const std::string& controller) {
  GameObject* person = Node(("Person_" + std::to_string(index)).c_str(), root);
  person->transform()->SetLocalScale(Vector3(look.height));
  Transform* p = person->transform();
  Material* shirt = ColorMaterial(look.shirt);
  Material* pants = ColorMaterial(look.pants);
  Material* skin = ColorMaterial(look.skin);
  Material* hair = ColorMaterial(look.hair);
  for (float x : {-0.1f, 0.1f}) {
    Part("Leg", p, PrimitiveType::Box, pants, {x, 0.36f, 0}, {0.15f, 0.72f, 0.18f});
    Part("Shoe", p, PrimitiveType::Box, ColorMaterial({0.15f, 0.12f, 0.1f}), {x, 0.04f, 0.03f}, {0.16f, 0.08f, 0.26f});
  }
  GameObject* torso = Part("Torso", p, PrimitiveType::Box, shirt, {0, 0.98f, 0}, {0.42f, 0.56f, 0.26f});
  // The torso alone is marked to cast the blob shadow, so it stands for the whole figure.
  torso->GetComponent<MeshRenderer>()->castBlobShadow = true;
  for (float x : {-0.28f, 0.28f}) {
    Part("Arm", p, PrimitiveType::Box, shirt, {x, 1.04f, 0}, {0.12f, 0.44f, 0.14f});
    Part("Hand", p, PrimitiveType::Sphere, skin, {x, 0.77f, 0}, Vector3(0.12f));
  }
  Part("Head", p, PrimitiveType::Sphere, skin, {0, 1.46f, 0}, Vector3(0.34f));
  Part("Hair", p, PrimitiveType::Sphere, hair, {0, 1.55f, -0.03f}, {0.36f, 0.22f, 0.36f});
  if (look.hat) {
    Material* hat = ColorMaterial(look.hatColour);
    Part("HatBrim", p, PrimitiveType::Cylinder, hat, {0, 1.6f, 0}, {0.5f, 0.03f, 0.5f});
    Part("HatCrown", p, PrimitiveType::Cylinder, hat, {0, 1.7f, 0}, {0.3f, 0.2f, 0.3f});
  }
  if (look.bag) Part("Backpack", p, PrimitiveType::Box, ColorMaterial(look.bagColour), {0, 1.0f, -0.2f}, {0.34f, 0.4f, 0.16f});
  if (look.skirt) Part("Skirt", p, PrimitiveType::Cone, pants, {0, 0.62f, 0}, {0.56f, 0.36f, 0.4f});
  person->AddComponent<Animator>()->SetController(controller);
  person->AddComponent<PeopleAnimationDone>();
  // Done last, once the figure is complete; index 0 stays visible.
  if (index > 0) person->SetActive(false);
}
}  // namespace

void BuildPedestrian(GameObject& root) {
  const TemplateTuning& t = TemplateTuning::Get("People");
  root.tag = "People";
  auto* people = root.AddComponent<PeopleController>();
  people->isPerson = true;

  // The trigger cars detect is also the box that must be clear before the walk resumes.
  auto* box = root.AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = t.Vec3("trigger.size", {0.6f, 1.8f, 0.6f});
  // Half the height lifts the box so its base rests on the ground: a 1.8 tall box is centred at
  // 0.9.
  box->center = {0, box->size.y / 2, 0};
  people->blockingCollider = box;
  root.AddComponent<Rigidbody>()->isKinematic = true;

  const std::string controller = t.String("animator", "Animators/Pedestrian");
  // The tuning can add looks but not go below the nine built-in ones: 4 entries still give 9
  // children, 12 entries give 12.
  const int count = std::max<int>(kMinPeopleAppearances, static_cast<int>(t.Count("looks")));
  for (int i = 0; i < count; ++i) {
    const std::string key = "looks." + std::to_string(i);
    // Looks past the ninth borrow defaults by wrapping round: look 10 falls back to built-in look
    // 1 for each colour it leaves out.
    const Look& builtIn = kLooks[i % kMinPeopleAppearances];
    Look look{t.Color(key + ".shirt", builtIn.shirt), t.Color(key + ".pants", builtIn.pants),
              t.Color(key + ".hair", builtIn.hair), t.Color(key + ".skin", builtIn.skin)};
    look.height = t.Float(key + ".height", 1.f);
    // One key both switches the hat on and colours it. A non-empty list of the wrong length still
    // gives a hat, but Color then falls back to white; the bag works the same way.
    look.hat = t.Count(key + ".hat") > 0;
    look.hatColour = t.Color(key + ".hat", Color::white());
    look.bag = t.Count(key + ".bag") > 0;
    look.bagColour = t.Color(key + ".bag", Color::white());
    look.skirt = t.Bool(key + ".skirt", false);
    Appearance(root.transform(), i, look, controller);
  }
  // Must follow the loop, which creates the children. Child 0 is look 0 only if the root had no
  // children on entry.
  people->collidablePart = root.transform()->GetChild(0);
}

}  // namespace templates
