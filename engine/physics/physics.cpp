/*
 * Forwards the static physics calls to the single PhysicsWorld, after checking layer numbers and
 * turning the trigger option into a plain bool. Once installed, a hook runs the world's step in
 * the frame loop's physics phase; Simulate runs that same step on demand. The only state kept here
 * is the installed flag and the global trigger setting.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {
// Reset leaves this set, so installing again afterwards adds no second hook.
bool gInstalled = false;

bool HitsTriggers(QueryTriggerInteraction q) {
  // The global setting is read at each query, so changing it affects the next one.
  return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

bool ValidLayer(int layer, const char* op) {
  // Layers index the matrix and serve as shift counts, so a bad one must stop here.
  if (layer >= 0 && layer < LayerMask::kLayerCount) return true;
  Debug::LogError(Str("Physics::", op, ": layer ", layer, " is outside 0..31"));
  return false;
}
}  // namespace

bool Physics::queriesHitTriggers = true;

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

void Physics::Install() {
  if (gInstalled) return;
  gInstalled = true;
  Engine::AddHook(FramePhase::Physics, [] { PhysicsWorld::Get().Step(); });
}

void Physics::Reset() {
  PhysicsWorld::Get().Reset();
  queriesHitTriggers = true;
}

void Physics::Simulate() { PhysicsWorld::Get().Step(); }

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncAll(); }

std::uint64_t Physics::NarrowphaseTests() { return PhysicsWorld::Get().NarrowphaseTests(); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
  PhysicsWorld::Get().SetIgnore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A bad layer gets the same answer as a pair that may collide.
  if (!ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision")) return false;
  return PhysicsWorld::Get().Ignores(layer1, layer2);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(ray, hit, maxDistance, layerMask, HitsTriggers(triggers));
}

int Physics::OverlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& rotation, int layerMask,
                        std::vector<Collider*>& out, QueryTriggerInteraction triggers) {
  // The vector takes the results, so the span stays empty.
  return PhysicsWorld::Get().OverlapBox(centre, halfExtents, rotation, layerMask, HitsTriggers(triggers), &out, {});
}

int Physics::OverlapBoxNonAlloc(const Vector3& centre, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& rotation, int layerMask, QueryTriggerInteraction triggers) {
  // A null vector selects the span. The search stops adding once it is full, and what it keeps
  // follows broadphase order, not distance.
  return PhysicsWorld::Get().OverlapBox(centre, halfExtents, rotation, layerMask, HitsTriggers(triggers), nullptr,
                                        results);
}

}  // namespace engine
