#pragma once
// Internal to engine/physics: the Bullet collision world, the colliders in it, the pairs
// touching since the last step and the messages waiting to be sent. Game code uses the
// Physics facade instead.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btDiscreteCollisionDetectorInterface.h>

#include "engine/core/object.h"
#include "engine/physics/collision.h"
#include "engine/physics/pair_table.h"
#include "engine/physics/physics.h"

class btBoxShape;
class btBroadphasePair;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
struct btDispatcherInfo;

namespace engine {

class Collider;
class GameObject;

// The deep points of two overlapping boxes (Bullet's box-box test), normals on b
// pointing towards a. Faces that only meet give no point.
struct BoxPenetration : btDiscreteCollisionDetectorInterface::Result {
  static constexpr int kMaxPoints = 8;
  int count = 0;
  btVector3 normals[kMaxPoints];
  btVector3 points[kMaxPoints];
  float depths[kMaxPoints] = {};

  bool Test(const btCollisionObject* a, const btCollisionObject* b);
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar distance) override;
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  void Add(Collider* c);
  void Remove(Collider* c);
  void SyncAll();
  void Step();
  void Reset();

  void SetIgnore(int layer1, int layer2, bool ignore);
  bool Ignores(int layer1, int layer2) const;

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers);
  // Fills either `vec` (cleared first) or `span`; answers the count.
  int OverlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& rotation, int layerMask,
                 bool hitTriggers, std::vector<Collider*>* vec, std::span<Collider*> span);

  // Box-box tests run by the steps so far (pairs kept from the last step cost none).
  std::uint64_t NarrowphaseTests() const { return narrowphaseTests_; }

 private:
  PhysicsWorld();
  enum class EventKind : std::uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
  struct PairKey {
    ObjectId a, b;  // a has the smaller instance id
    bool trigger = false;
  };
  struct Event {
    EventKind kind;
    ObjectId self, other;
    std::uint32_t contactBegin = 0, contactCount = 0;
  };

  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void OnPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void Sync(Collider& c);
  bool Eligible(Collider* a, Collider* b);
  void AddEnter(Collider* a, Collider* b, bool trigger, const BoxPenetration& hit);
  void AddExit(const PairKey& k);
  void Dispatch();
  void Deliver(const Event& e);
  static bool Less(const PairKey& x, const PairKey& y);
  // Drops the pairs of changed colliders the broadphase did not offer this step (or that
  // no longer report); touching ones end.
  void SweepUnseen();
  void MarkChanged(Collider& c);
  bool Changed(const Collider& c) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btCollisionWorld> world_;
  std::unique_ptr<btBoxShape> queryShape_;
  std::unique_ptr<btCollisionObject> queryObject_;

  // Pairs the broadphase offers in a dense scene (large triggers overlap many boxes),
  // and messages a step may send, per collider.
  static constexpr std::size_t kPairsPerCollider = 16;
  static constexpr std::size_t kEventsPerCollider = 4;
  std::size_t roomFor_ = 0;  // colliders the step's message lists are sized for
  std::vector<Collider*> colliders_;
  // The state of every reporting pair the broadphase offered. A pair whose two colliders
  // did not change since the last step is not looked at: it keeps its state.
  PairTable pairs_;
  std::vector<PairKey> exits_;  // this step's ended pairs, sent after the enters in Less order
  std::uint32_t nextStep_ = 1;  // the step colliders synced now are first seen in
  std::uint32_t step_ = 0;      // the step running (or last run)
  std::uint32_t changeStep_ = 0;  // the step that first sees the latest collider change
  std::uint32_t fullStepAt_ = 0;  // a step that re-evaluates every pair (layer matrix, reset)
  bool fullStep_ = false;         // the running step is one
  // Ends of this step's seen pairs that are changed colliders: once it equals the changed
  // colliders' pair counts, every pair a sweep would look at was seen.
  std::size_t seenChangedEnds_ = 0;
  std::uint64_t narrowphaseTests_ = 0;
  std::vector<Event> events_;
  std::vector<ContactPoint> contacts_;
  std::uint32_t ignore_[LayerMask::kLayerCount] = {};
  bool dispatching_ = false;
};

}  // namespace engine
