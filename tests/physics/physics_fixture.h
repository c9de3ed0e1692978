/*
 * Gives each physics test a fresh engine and an empty log, builds its boxes and collects what they
 * heard. SetUp clears state shared by the whole process, then Box makes an object with a collider,
 * an optional body and a Listener. During Engine::Frame the listeners append lines such as "car C+
 * wall" to one static log. TakeLog hands those lines over and empties the log, so a test normally
 * alternates between changing the scene, running frames and taking the log.
 */
#pragma once
// A clean engine and collision world per test; one frame is exactly one physics step.
// Listener records every physics message its object receives into one shared log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

class Listener : public engine::MonoBehaviour {
 public:
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  // Runs after recording, e.g. to destroy something mid-dispatch.
  std::function<void(engine::Collider* other)> onEnter;
  engine::Collision lastEnter;
  // Own copies of the contact points, so tests can read them after the frame.
  std::vector<engine::ContactPoint> lastContacts;

  void OnCollisionEnter(const engine::Collision& c) override {
    Record("C+", c.collider);
    lastEnter = c;
    lastContacts.assign(c.contacts.begin(), c.contacts.end());
    // Must come last: the handler may destroy this very object, and its members can't be touched
    // after that.
    if (onEnter) onEnter(c.collider);
  }
  void OnCollisionExit(const engine::Collision& c) override { Record("C-", c.collider); }
  void OnTriggerEnter(engine::Collider* other) override {
    Record("T+", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(engine::Collider* other) override { Record("T-", other); }

 private:
  void Record(const char* what, engine::Collider* other) {
    Log().push_back(gameObject()->name + " " + what + " " + other->gameObject()->name);
  }
};

struct BoxSpec {
  engine::Vector3 position{0, 0, 0};
  bool body = false;
  bool trigger = false;
  int layer = 0;
  engine::Vector3 size{1, 1, 1};
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::UseFixedClock(50.f);  // 0.02 s frames: one physics step each
    engine::Physics::Install();
    engine::Physics::Reset();
    engine::LayerMask::ResetLayerNames();
    Listener::Log().clear();
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Physics::Reset();
  }

  static engine::GameObject* Box(const std::string& name, const BoxSpec& s, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent);
    go->layer = s.layer;
    // Local, so with a parent the position in the spec is relative to it.
    go->transform()->SetLocalPosition(s.position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = s.size;
    box->isTrigger = s.trigger;
    // Kinematic, so overlapping boxes stay where the test put them.
    if (s.body) go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    go->AddComponent<Listener>();
    return go;
  }

  static std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(Listener::Log());
    return out;
  }
};
