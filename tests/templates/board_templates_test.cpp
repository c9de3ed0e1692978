// Layouts the game code relies on: the car's children and collider, obstacles, the
// pedestrian's appearances, the exhaust and the guide arrow.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/movable_controller.h"
#include "game/board/obstacle_controller.h"
#include "game/board/people_controller.h"
#include "templates_fixture.h"

using namespace engine;

namespace {
// A missing animator or controller counts as a missing parameter, so callers can pass the result
// of GetComponent unchecked and get a failed expectation instead of a crash.
bool HasParameter(const Animator* a, const char* name) {
  if (!a || !a->controller()) return false;
  for (const auto& p : a->controller()->parameters())
    if (p.name == name) return true;
  return false;
}
}  // namespace

// The car code's layout is tied to child order: child 0 is the body, whose own first child is the
// shell mesh, and child 1 is the puff. Reordering children in a template breaks these checks even
// when nothing is missing.
TEST_F(TemplatesTest, CarsHaveTheLayoutTheCarCodeReads) {
  for (int length = 2; length <= 4; ++length) {
    SCOPED_TRACE(length);
    // The length is part of the template name, so 2 loads "Cars/Default/Car_1x2".
    GameObject* car = Make(Str("Cars/Default/Car_1x", length));
    ASSERT_NE(car, nullptr);
    auto* mc = car->GetComponent<MovableController>();
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(car->layer, 8);
    EXPECT_LE(mc->maxSpeed, 10.f);
    EXPECT_GT(mc->acceleration, 0.f);

    Transform* body = car->transform()->GetChild(0);
    ASSERT_NE(body, nullptr);
    auto* shell = body->GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(mc->movableRenderer, shell);
    // The stored field and the accessor must lead to the same renderer, or code using one would
    // change a different mesh from code using the other.
    EXPECT_EQ(mc->BodyRenderer(), shell);
    // The part that reacts to a collision and the animated part are both the body, which leaves
    // the root and its collider out of the movement.
    EXPECT_EQ(mc->collidablePart, body);
    EXPECT_EQ(mc->animatorCar, body);
    auto* animator = body->gameObject()->GetComponent<Animator>();
    EXPECT_TRUE(HasParameter(animator, "Front"));
    EXPECT_TRUE(HasParameter(animator, "Back"));

    // Child 1: the bump puff at the front, not playing.
    ASSERT_NE(mc->hitParticle, nullptr);
    EXPECT_EQ(mc->hitParticle->transform(), car->transform()->GetChild(1));
    // Half the car's length ahead of its origin: 1.5 for a car of length 3. The float divisor
    // matters, as integer division would give 1.
    EXPECT_NEAR(mc->hitParticle->transform()->localPosition().z, length / 2.f, 1e-5f);
    EXPECT_FALSE(mc->hitParticle->isPlaying());

    // Smaller than the footprint, so neighbours that touch never penetrate.
    auto* box = car->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_NEAR(box->size.x, 0.85f, 1e-5f);
    // A car of length 4 gets a box 3.8 deep and 0.85 wide on its one-cell lane.
    EXPECT_NEAR(box->size.z, length - 0.2f, 1e-5f);
    auto* rb = car->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic);
  }
}

TEST_F(TemplatesTest, ThrowAnimationEndReachesTheCar) {
  GameObject* car = Make("Cars/Default/Car_1x2");
  ASSERT_NE(car, nullptr);
  auto* mc = car->GetComponent<MovableController>();
  auto* animator = car->transform()->GetChild(0)->gameObject()->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // Assigned before the trigger is set, because the event at the end of the animation switches off
  // this animator.
  mc->carAnimator = animator;
  animator->SetTrigger("Front");
  // Has to outlast the throw animation; with a shorter run the end event would not have fired yet.
  Engine::RunSeconds(1.f);
  // The event sent to the body is forwarded to the car, which stops its animator.
  EXPECT_FALSE(animator->enabled());
}

TEST_F(TemplatesTest, ObstaclesBlockOnTheirLayerWithinTheirFootprint) {
  // Cells along x and z, indexed by obstacle kind: kind 7 is 2 wide and 3 deep. The order must
  // follow the number in the template name.
  const int footprint[9][2] = {{1, 1}, {1, 1}, {1, 2}, {2, 2}, {1, 1}, {1, 3}, {2, 1}, {2, 3}, {3, 3}};
  for (int kind = 0; kind < 9; ++kind) {
    SCOPED_TRACE(kind);
    GameObject* o = Make(Str("Obstacles/Default/Obstacle_", kind));
    ASSERT_NE(o, nullptr);
    auto* oc = o->GetComponent<ObstacleController>();
    ASSERT_NE(oc, nullptr);
    EXPECT_EQ(o->layer, 9);
    auto* box = o->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_LT(box->size.x, footprint[kind][0]);
    EXPECT_LT(box->size.z, footprint[kind][1]);
    // The box may not shrink too far either: for a width of 3 it must lie between 2.5 and 3, or
    // cars could sink visibly into the sides.
    EXPECT_GT(box->size.x, footprint[kind][0] - 0.5f);
    ASSERT_NE(o->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(o->GetComponent<Rigidbody>()->isKinematic);
    ASSERT_NE(oc->collidablePart, nullptr);
    // The part that reacts is not the root, so moving it leaves the blocking box where it is.
    EXPECT_NE(oc->collidablePart, o->transform());
    ASSERT_NE(oc->collisionParticle, nullptr);
    EXPECT_NE(oc->collisionParticle->particle, nullptr);
    ASSERT_NE(oc->collisionAnimation, nullptr);
    EXPECT_NE(oc->collisionAnimation->animator, nullptr);
    // Kind 6 is the gate, the one obstacle with a moving part.
    EXPECT_EQ(oc->isMoving, kind == 6);
  }
}

TEST_F(TemplatesTest, GateOpensAndClosesInALoop) {
  GameObject* o = Make("Obstacles/Default/Obstacle_6");
  ASSERT_NE(o, nullptr);
  auto* oc = o->GetComponent<ObstacleController>();
  ASSERT_NE(oc->movablePart, nullptr);
  EXPECT_EQ(oc->blockingCollider, o->GetComponent<BoxCollider>());
  // Asserted because the steps are indexed below.
  ASSERT_EQ(oc->movementData.size(), 4u);
  // Expected blocking state for each step of the loop: closed, open, open, closed. Cars can pass
  // only during steps 1 and 2.
  const bool blocking[4] = {true, false, false, true};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(oc->movementData[i].isInteractable, blocking[i]) << i;
  // Open lifts the bar clear of a car's roof; closed puts it back where it was built.
  EXPECT_GT(oc->movementData[1].position.y, 1.f);
  // Compared without tolerance: the last step must end exactly at the built position, so the next
  // round starts without a jump.
  EXPECT_EQ(oc->movementData[3].position, oc->movablePart->localPosition());
}

TEST_F(TemplatesTest, PedestrianHasNineAppearancesWithOnlyTheFirstShown) {
  GameObject* p = Make("People/Default");
  ASSERT_NE(p, nullptr);
  auto* pc = p->GetComponent<PeopleController>();
  ASSERT_NE(pc, nullptr);
  EXPECT_TRUE(pc->isPerson);
  EXPECT_EQ(p->tag, "People");
  auto* box = p->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  // A trigger, unlike the solid boxes of cars and obstacles: it reports contact without pushing
  // back.
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(pc->blockingCollider, box);
  ASSERT_NE(p->GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(p->GetComponent<Rigidbody>()->isKinematic);

  Transform* t = p->transform();
  ASSERT_GE(t->childCount(), 9);
  for (int i = 0; i < t->childCount(); ++i) {
    SCOPED_TRACE(i);
    GameObject* look = t->GetChild(i)->gameObject();
    // The looks share one place, so a second active child would draw two people on top of each
    // other.
    EXPECT_EQ(look->activeSelf(), i == 0);
    auto* animator = look->GetComponent<Animator>();
    // Each look has its own animator, so each must know all three triggers; otherwise a pedestrian
    // would stand still in some looks only.
    for (const char* trigger : {"Blocked", "Move", "DefeatFall"}) EXPECT_TRUE(HasParameter(animator, trigger)) << trigger;
    EXPECT_NE(look->GetComponent<PeopleAnimationDone>(), nullptr);
  }
  // Starts at the look that is shown; pointing at a hidden one would make reactions invisible.
  EXPECT_EQ(pc->collidablePart, t->GetChild(0));
}

TEST_F(TemplatesTest, ExhaustTrailsInWorldSpaceAndArrowHasASprite) {
  GameObject* exhaust = Make("Particles/Exhaust");
  ASSERT_NE(exhaust, nullptr);
  auto* ps = exhaust->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // In world space the emitted smoke stays behind as the car drives on; in local space it would
  // travel along with it.
  EXPECT_EQ(ps->simulationSpace, ParticleSystemSimulationSpace::World);
  EXPECT_GT(ps->rateOverTime, 0.f);
  EXPECT_FALSE(ps->isPlaying());

  GameObject* arrow = Make("Tutorial/Arrow");
  ASSERT_NE(arrow, nullptr);
  auto* sr = arrow->GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  // The sprite is held through a handle, so the object behind it is checked before its texture is
  // read.
  ASSERT_NE(sr->sprite.Get(), nullptr);
  EXPECT_NE(sr->sprite.Get()->texture, nullptr);
}
