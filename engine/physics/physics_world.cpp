#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {
// Below this a box (after scaling) has no volume and touches nothing.
constexpr float kMinHalfExtent = 1e-6f;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

bool HasVolume(const Vector3& half) {
  // Written so that NaN extents count as no volume too.
  return half.x > kMinHalfExtent && half.y > kMinHalfExtent && half.z > kMinHalfExtent;
}

int LayerOf(const Collider* c) {
  int layer = c->gameObject()->layer;
  return layer >= 0 && layer < LayerMask::kLayerCount ? layer : 0;
}

bool AcceptedByQuery(const Collider* c, int layerMask, bool hitTriggers) {
  if (!hitTriggers && c->isTrigger) return false;
  return (layerMask & static_cast<int>(1u << LayerOf(c))) != 0;
}

Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }
}  // namespace

bool BoxPenetration::Test(const btCollisionObject* a, const btCollisionObject* b) {
  count = 0;
  // Boxes in the world carry their bounds (grown by Bullet's contact margin): bounds
  // apart, boxes apart, and the full test would find no point either.
  const btBroadphaseProxy* pa = a->getBroadphaseHandle();
  const btBroadphaseProxy* pb = b->getBroadphaseHandle();
  if (pa && pb && !TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) return false;
  btBoxBoxDetector detector(static_cast<const btBoxShape*>(a->getCollisionShape()),
                            static_cast<const btBoxShape*>(b->getCollisionShape()));
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = a->getWorldTransform();
  input.m_transformB = b->getWorldTransform();
  detector.getClosestPoints(input, *this, nullptr);
  return count > 0;
}

void BoxPenetration::addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar distance) {
  // Faces that only meet give distance 0 (or rounding noise around it): not touching.
  if (distance >= -Physics::kPenetrationEpsilon || count >= kMaxPoints) return;
  normals[count] = normalOnB;
  points[count] = pointOnB + normalOnB * (distance * btScalar(0.5));  // halfway into the overlap
  depths[count] = distance;
  ++count;
}

namespace {

template <class T>
T* Resolve(ObjectId id) {
  return static_cast<T*>(Object::Resolve(id));
}

// Nearest accepted hit; a box the ray starts inside is not hit.
struct NearestRay : btCollisionWorld::RayResultCallback {
  int layerMask = 0;
  bool hitTriggers = true;
  btVector3 origin;
  btVector3 normal{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    return AcceptedByQuery(ColliderOf(o), layerMask, hitTriggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* o = r.m_collisionObject;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
    btVector3 local = o->getWorldTransform().invXform(origin);
    btVector3 half = box->getHalfExtentsWithMargin();
    if (std::fabs(local.x()) <= half.x() && std::fabs(local.y()) <= half.y() && std::fabs(local.z()) <= half.z())
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = o;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Colliders whose boxes the AABB test finds and that really overlap the query box, each
// once, into a vector or a fixed span.
struct OverlapSink : btBroadphaseAabbCallback {
  const btCollisionObject* query = nullptr;
  int layerMask = 0;
  bool hitTriggers = true;
  std::vector<Collider*>* vec = nullptr;
  std::span<Collider*> span;
  int count = 0;

  bool process(const btBroadphaseProxy* proxy) override {
    if (!vec && count >= static_cast<int>(span.size())) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    Collider* c = ColliderOf(o);
    if (!AcceptedByQuery(c, layerMask, hitTriggers)) return true;
    BoxPenetration hit;
    if (!hit.Test(query, o)) return true;
    if (vec)
      vec->push_back(c);
    else
      span[static_cast<size_t>(count)] = c;
    ++count;
    return true;
  }
};
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: colliders of objects torn down at exit still unregister safely.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  dispatcher_->setNearCallback(&PhysicsWorld::NearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  world_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get());
  world_->setForceUpdateAllAabbs(false);
  queryShape_ = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
  queryShape_->setMargin(0);
  queryObject_ = std::make_unique<btCollisionObject>();
  queryObject_->setCollisionShape(queryShape_.get());
}

// ---- registry ----

void PhysicsWorld::Add(Collider* c) {
  if (c->slot_ >= 0) return;
  c->slot_ = static_cast<int>(colliders_.size());
  c->synced_ = false;
  colliders_.push_back(c);
  // A scene's colliders join as it loads: the lists a step fills are sized with them, so
  // the contacts found during play fit without growing.
  // The table rehashes only when it must double; it is walked whole when pairs go, so it
  // is kept no larger than the colliders need.
  pairs_.Reserve(colliders_.size() * kPairsPerCollider);
  if (colliders_.size() > roomFor_) {
    roomFor_ = std::max<std::size_t>(colliders_.size() * 2, 64);
    exits_.reserve(roomFor_ * kEventsPerCollider);
    events_.reserve(roomFor_ * kEventsPerCollider);
    contacts_.reserve(roomFor_ * kEventsPerCollider);
  }
}

void PhysicsWorld::Remove(Collider* c) {
  if (c->slot_ < 0) return;
  if (c->inBullet_) world_->removeCollisionObject(c->object_.get());
  c->inBullet_ = false;
  c->synced_ = false;
  Collider* last = colliders_.back();
  colliders_[static_cast<size_t>(c->slot_)] = last;
  last->slot_ = c->slot_;
  colliders_.pop_back();
  c->slot_ = -1;
  // Leaving the world ends its contacts without exit messages.
  const ObjectId id = c->GetId();
  pairs_.EraseIf([id](const PairState& p) { return p.a == id || p.b == id; });
}

void PhysicsWorld::Reset() {
  pairs_.Clear();
  fullStepAt_ = nextStep_;  // contacts forgotten: every touching pair enters afresh
  exits_.clear();
  events_.clear();
  contacts_.clear();
  std::fill(std::begin(ignore_), std::end(ignore_), 0u);
}

// ---- transforms ----

void PhysicsWorld::MarkChanged(Collider& c) {
  c.changedStep_ = nextStep_;
  changeStep_ = nextStep_;
}

bool PhysicsWorld::Changed(const Collider& c) const { return c.changedStep_ == step_; }

void PhysicsWorld::SyncAll() {
  for (size_t i = 0; i < colliders_.size(); ++i) Sync(*colliders_[i]);
}

void PhysicsWorld::Sync(Collider& c) {
  Transform* t = c.gameObject()->transform();
  const unsigned long long pose = t->poseVersion();
  Vector3 centre, size;
  c.LocalBox(centre, size);
  // What decides whether its pairs report: a change re-evaluates them like a move does.
  const int layer = LayerOf(&c);
  Rigidbody* body = c.attachedRigidbody();
  if (layer != c.syncedLayer_ || c.isTrigger != c.syncedTrigger_ || body != c.syncedBody_) {
    c.syncedLayer_ = layer;
    c.syncedTrigger_ = c.isTrigger;
    c.syncedBody_ = body;
    MarkChanged(c);
  }
  if (c.synced_ && pose == c.syncedPose_ && centre == c.syncedCentre_ && size == c.syncedSize_) return;
  c.synced_ = true;
  MarkChanged(c);
  c.syncedPose_ = pose;
  c.syncedCentre_ = centre;
  c.syncedSize_ = size;

  const Vector3 half = glm::abs(size * t->lossyScale()) * 0.5f;
  const Vector3 position = t->TransformPoint(centre);
  const bool finite = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
  if (!HasVolume(half) || !finite) {
    if (c.inBullet_) world_->removeCollisionObject(c.object_.get());
    c.inBullet_ = false;
    return;
  }
  if (!c.object_) {
    c.shape_ = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
    c.shape_->setMargin(0);  // the box is exactly its size, for contacts and rays alike
    c.object_ = std::make_unique<btCollisionObject>();
    c.object_->setCollisionShape(c.shape_.get());
    c.object_->setUserPointer(&c);
    c.object_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Never "active" for Bullet: the world would refresh every box each step, while Sync
    // already refreshes the ones that moved.
    c.object_->forceActivationState(ISLAND_SLEEPING);
    c.halfExtents_ = {1, 1, 1};
  }
  if (half != c.halfExtents_) {
    c.shape_->setLocalScaling(ToBt(half));
    c.halfExtents_ = half;
  }
  c.object_->setWorldTransform(btTransform(ToBt(t->rotation()), ToBt(position)));
  if (c.inBullet_) {
    world_->updateSingleAabb(c.object_.get());
  } else {
    world_->addCollisionObject(c.object_.get());
    c.inBullet_ = true;
  }
}

// ---- the step ----

void PhysicsWorld::Step() {
  if (dispatching_) {
    Debug::LogError("Physics::Simulate called from a physics message handler; ignored");
    return;
  }
  SyncAll();
  step_ = nextStep_++;  // handlers moving things now are seen by the next step
  exits_.clear();
  events_.clear();
  contacts_.clear();
  fullStep_ = fullStepAt_ == step_;
  seenChangedEnds_ = 0;
  // Nothing changed: every pair keeps its state, and the broadphase has nothing to do.
  if (changeStep_ != step_ && !fullStep_) return;
  world_->computeOverlappingPairs();
  dispatcher_->dispatchAllCollisionPairs(broadphase_->getOverlappingPairCache(), world_->getDispatchInfo(),
                                         dispatcher_.get());
  SweepUnseen();

  // Exits follow the enters, in a fixed order whatever order the pairs came in.
  std::sort(exits_.begin(), exits_.end(), &PhysicsWorld::Less);
  for (const PairKey& k : exits_) AddExit(k);
  Dispatch();
}

void PhysicsWorld::SweepUnseen() {
  if (!fullStep_) {
    // Every pair of a changed collider was seen this step: none is stale, and the table
    // need not be walked (a step of a few moving bodies mostly keeps all its pairs).
    std::size_t changedEnds = 0;
    for (const Collider* c : colliders_)
      if (Changed(*c)) changedEnds += c->pairCount_;
    if (changedEnds == seenChangedEnds_) return;
  }
  // Pairs of unchanged colliders were not looked at: they stand as they were.
  auto stale = [this](const PairState& p) {
    return p.seenStep != step_ && (fullStep_ || Changed(*p.ca) || Changed(*p.cb));
  };
  std::size_t dropped = 0;
  pairs_.ForEach([&](const PairState& p) {
    if (!stale(p)) return;
    ++dropped;
    if (p.touching) exits_.push_back({p.a, p.b, p.trigger});
  });
  if (dropped) pairs_.EraseIf(stale);
}

void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
  Get().OnPair(pair, dispatcher, info);
}

bool PhysicsWorld::Eligible(Collider* a, Collider* b) {
  Rigidbody* ra = a->attachedRigidbody();
  Rigidbody* rb = b->attachedRigidbody();
  if (!ra && !rb) return false;
  if (ra == rb) return false;  // two colliders of one body never touch each other
  return !Ignores(LayerOf(a), LayerOf(b));
}

void PhysicsWorld::OnPair(btBroadphasePair& pair, btCollisionDispatcher&, const btDispatcherInfo&) {
  // The pair's boxes are tested directly each step; Bullet's contact manifolds (and their
  // persistence across steps) are not needed for "do they overlap now".
  auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  Collider* a = ColliderOf(oa);
  Collider* b = ColliderOf(ob);
  // Neither box nor what decides reporting changed since the last step: the pair's state
  // stands, so bodies at rest cost no more than this check.
  if (!fullStep_ && !Changed(*a) && !Changed(*b)) return;
  // Not marked seen: a pair that stops being eligible ends like one that parts.
  if (!Eligible(a, b)) return;
  if (b->GetInstanceID() < a->GetInstanceID()) {
    std::swap(a, b);
    std::swap(oa, ob);
  }
  const ObjectId ida = a->GetId(), idb = b->GetId();
  const bool trigger = a->isTrigger || b->isTrigger;
  PairState* state = pairs_.Find(ida, idb);
  if (state && state->seenStep == step_) return;  // offered twice in one step
  if (state && !Changed(*a) && !Changed(*b)) {
    // A step re-evaluating everything (layer matrix changed): unchanged boxes keep their answer.
    state->seenStep = step_;
    state->trigger = trigger;
    return;
  }
  ++narrowphaseTests_;
  BoxPenetration hit;
  const bool touching = hit.Test(oa, ob);
  if (!state) state = &pairs_.Insert(ida, idb, a, b);
  // An exit is of the kind the contact had while it lasted.
  if (!touching && state->touching) exits_.push_back({ida, idb, state->trigger});
  if (touching && !state->touching) AddEnter(a, b, trigger, hit);
  state->seenStep = step_;
  state->trigger = trigger;
  state->touching = touching;
  seenChangedEnds_ += (Changed(*a) ? 1u : 0u) + (Changed(*b) ? 1u : 0u);
}

void PhysicsWorld::AddEnter(Collider* a, Collider* b, bool trigger, const BoxPenetration& hit) {
  if (trigger) {
    events_.push_back({EventKind::TriggerEnter, a->GetId(), b->GetId()});
    events_.push_back({EventKind::TriggerEnter, b->GetId(), a->GetId()});
    return;
  }
  // Contacts as each side sees them: normals point out of the other collider. The test
  // gives normals pointing from b towards a.
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? a : b;
    Collider* other = side == 0 ? b : a;
    Event e{EventKind::CollisionEnter, self->GetId(), other->GetId()};
    e.contactBegin = static_cast<std::uint32_t>(contacts_.size());
    for (int p = 0; p < hit.count; ++p) {
      ContactPoint out;
      out.point = FromBt(hit.points[p]);
      out.normal = FromBt(side == 0 ? hit.normals[p] : -hit.normals[p]);
      out.separation = hit.depths[p];
      out.thisCollider = self;
      out.otherCollider = other;
      contacts_.push_back(out);
    }
    e.contactCount = static_cast<std::uint32_t>(hit.count);
    events_.push_back(e);
  }
}

void PhysicsWorld::AddExit(const PairKey& k) {
  EventKind kind = k.trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
  events_.push_back({kind, k.a, k.b});
  events_.push_back({kind, k.b, k.a});
}

bool PhysicsWorld::Less(const PairKey& x, const PairKey& y) {
  if (x.a.index != y.a.index) return x.a.index < y.a.index;
  if (x.a.generation != y.a.generation) return x.a.generation < y.a.generation;
  if (x.b.index != y.b.index) return x.b.index < y.b.index;
  return x.b.generation < y.b.generation;
}

// ---- messages ----

void PhysicsWorld::Dispatch() {
  dispatching_ = true;
  for (size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
  dispatching_ = false;
}

namespace {
// Sends to every behaviour of the object, re-checking after each call: a handler may
// deactivate or destroy the receiver, or destroy the other collider.
template <class Call>
void SendToBehaviours(ObjectId receiver, ObjectId other, Call&& call) {
  for (size_t i = 0;; ++i) {
    auto* go = Resolve<GameObject>(receiver);
    if (!go || go->IsDestroyed() || !go->activeInHierarchy() || !Object::Resolve(other)) return;
    if (i >= go->components().size()) return;
    if (auto* mb = go->components()[i]->AsMonoBehaviour()) call(mb);
  }
}
}  // namespace

void PhysicsWorld::Deliver(const Event& e) {
  auto* self = Resolve<Collider>(e.self);
  auto* other = Resolve<Collider>(e.other);
  if (!self || !other) return;
  GameObject* receiver = self->gameObject();
  Rigidbody* body = self->attachedRigidbody();
  GameObject* bodyObject = body && body->gameObject() != receiver ? body->gameObject() : nullptr;
  const ObjectId bodyObjectId = bodyObject ? bodyObject->GetId() : ObjectId{};

  Collision c;
  if (e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit) {
    c.collider = other;
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    c.rigidbody = other->attachedRigidbody();
    c.relativeVelocity = (body ? body->velocity : Vec3::zero) - (c.rigidbody ? c.rigidbody->velocity : Vec3::zero);
    c.contacts = std::span<const ContactPoint>(contacts_.data() + e.contactBegin, e.contactCount);
  }
  auto call = [&](MonoBehaviour* mb) {
    switch (e.kind) {
      case EventKind::CollisionEnter: mb->OnCollisionEnter(c); break;
      case EventKind::CollisionExit: mb->OnCollisionExit(c); break;
      case EventKind::TriggerEnter: mb->OnTriggerEnter(other); break;
      case EventKind::TriggerExit: mb->OnTriggerExit(other); break;
    }
  };
  SendToBehaviours(receiver->GetId(), e.other, call);
  if (bodyObject) SendToBehaviours(bodyObjectId, e.other, call);
}

// ---- layer matrix ----

void PhysicsWorld::SetIgnore(int layer1, int layer2, bool ignore) {
  fullStepAt_ = nextStep_;  // every pair may report differently now
  const auto bit1 = 1u << layer2, bit2 = 1u << layer1;
  if (ignore) {
    ignore_[layer1] |= bit1;
    ignore_[layer2] |= bit2;
  } else {
    ignore_[layer1] &= ~bit1;
    ignore_[layer2] &= ~bit2;
  }
}

bool PhysicsWorld::Ignores(int layer1, int layer2) const { return (ignore_[layer1] >> layer2) & 1u; }

// ---- queries ----

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
  hit = RaycastHit{};
  const float length = glm::length(ray.direction);
  if (!(maxDistance > 0.f) || !(length > 1e-12f) || !std::isfinite(length)) return false;
  SyncAll();
  const Vector3 dir = ray.direction / length;
  const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
  NearestRay cb;
  cb.layerMask = layerMask;
  cb.hitTriggers = hitTriggers;
  cb.origin = ToBt(ray.origin);
  world_->rayTest(cb.origin, ToBt(ray.origin + dir * distance), cb);
  if (!cb.hasHit()) return false;
  hit.collider = ColliderOf(cb.m_collisionObject);
  hit.distance = cb.m_closestHitFraction * distance;
  hit.point = ray.origin + dir * hit.distance;
  hit.normal = cb.normal.fuzzyZero() ? -dir : glm::normalize(FromBt(cb.normal));
  return true;
}

int PhysicsWorld::OverlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& rotation,
                             int layerMask, bool hitTriggers, std::vector<Collider*>* vec, std::span<Collider*> span) {
  if (vec) vec->clear();
  const Vector3 half = glm::abs(halfExtents);
  if (!HasVolume(half)) return 0;
  SyncAll();
  queryShape_->setLocalScaling(ToBt(half));
  queryObject_->setWorldTransform(btTransform(ToBt(glm::normalize(rotation)), ToBt(centre)));
  OverlapSink sink;
  sink.query = queryObject_.get();
  sink.layerMask = layerMask;
  sink.hitTriggers = hitTriggers;
  sink.vec = vec;
  sink.span = span;
  btVector3 aabbMin, aabbMax;
  queryShape_->getAabb(queryObject_->getWorldTransform(), aabbMin, aabbMax);
  broadphase_->aabbTest(aabbMin, aabbMax, sink);
  return sink.count;
}

}  // namespace engine
