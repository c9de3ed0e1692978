#pragma once
// The collision world's facade: the physics step, the layer collision matrix and queries.
//
// Each physics step colliders follow their objects, then pairs count as touching only
// where the boxes really overlap (touching faces do not). A pair is reported only when at
// least one side has a Rigidbody (on the collider's object or an ancestor) and the layer
// matrix lets the two layers collide. Solid pairs get OnCollisionEnter/Exit, pairs with a
// trigger get OnTriggerEnter/Exit. Messages are gathered during the step and sent after
// it, to every MonoBehaviour of each collider's object (enabled or not, as usual engines
// do) and of the object carrying its Rigidbody when that is another one; handlers may
// move, disable or destroy objects.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0.f;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  // Rays are limited to this length; an "infinite" ray is that long.
  static constexpr float kMaxRayDistance = 100000.f;
  // Overlap deeper than this counts as touching; less is rounding noise on faces that meet.
  static constexpr float kPenetrationEpsilon = 1e-5f;

  // Queries hit trigger colliders unless told otherwise (UseGlobal reads this).
  static bool queriesHitTriggers;

  // Steps the collision world once per fixed step from now on. Idempotent.
  static void Install();
  // For tests: forgets contacts and pending messages, restores the layer matrix and
  // queriesHitTriggers. Colliders of live objects stay in the world.
  static void Reset();
  // One physics step: follow transforms, find contacts, send messages.
  static void Simulate();
  // Moves every collider to its object's current pose (queries do this themselves).
  static void SyncTransforms();
  // Box-box tests the steps have run so far: pairs of colliders neither of which changed
  // since the last step keep their contact state without one.
  static std::uint64_t NarrowphaseTests();

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Nearest hit along the ray within maxDistance. A ray starting inside a box does not
  // hit that box.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kMaxRayDistance,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders overlapping the oriented box (faces that only meet do not count). `out` is
  // cleared and refilled, so a kept vector allocates nothing once grown. Answers the count.
  static int OverlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& rotation,
                        int layerMask, std::vector<Collider*>& out,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a fixed buffer: answers how many were written (at most results.size()).
  static int OverlapBoxNonAlloc(const Vector3& centre, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& rotation = Quat::identity, int layerMask = AllLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
