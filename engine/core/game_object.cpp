/*
 * Carries game objects from creation through activation to destruction. Create hands ownership to
 * World and keeps a raw pointer; components belong to their object. Changes of the object's own
 * flag, its parent or its destroyed state go through RefreshActive, which updates
 * activeInHierarchy_, wakes or silences the behaviours and passes the result down the tree. Many
 * of these steps run script callbacks that can re-enter this code, so flags are set before the
 * callbacks run.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/tree_generation.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(const std::string& n) {
  name = n;
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  // The Transform sits in slot 0, and ReplaceTransform relies on that when it swaps in another.
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& n, Transform* parent) {
  std::unique_ptr<GameObject> go(new GameObject(n));
  GameObject* raw = go.get();
  raw->sceneHandle_ = SceneManager::ActiveSceneHandle();
  World::Get().Add(std::move(go));
  // Comes after World has the object and the active scene is set; through Internal_ParentChanged
  // the parent's scene then replaces that handle.
  if (parent) raw->transform_->SetParent(parent, false);
  return raw;
}

Scene* GameObject::scene() const { return SceneManager::SceneByHandle(sceneHandle_); }

void GameObject::Internal_SetSceneHandle(int handle) {
  sceneHandle_ = handle;
  for (Transform* c : transform_->children()) c->gameObject()->Internal_SetSceneHandle(handle);
}

void GameObject::Internal_ParentChanged() {
  Transform* p = transform_->parent();
  if (p) Internal_SetSceneHandle(p->gameObject()->sceneHandle_);
  // A root has no parent to hold it back, so it counts as having an active one; it also keeps the
  // scene handle it had.
  RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, TickMask ticks, bool isMono) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  TreeGeneration::Bump();
  if (isMono) {
    auto* mb = static_cast<MonoBehaviour*>(raw);
    mb->ticks_ = ticks;
    // On an active object Awake runs before AddComponent returns, so it cannot see fields the
    // caller sets afterwards. On an inactive one RefreshActive calls it at the first activation.
    if (activeInHierarchy_) {
      mb->awoken_ = true;
      mb->Awake();
      if (mb->enabled() && !destroyed_) mb->Internal_SetLive(true);
    }
  } else if (auto* b = raw->AsBehaviour()) {
    if (activeInHierarchy_ && b->enabled()) b->Internal_SetLive(true);
  }
  return raw;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  Transform* raw = t.get();
  raw->gameObject_ = this;
  raw->localPosition_ = old->localPosition_;
  raw->localRotation_ = old->localRotation_;
  raw->localScale_ = old->localScale_;
  raw->parent_ = old->parent_;
  raw->children_ = std::move(old->children_);
  for (Transform* c : raw->children_) c->parent_ = raw;
  if (raw->parent_) {
    // The new pointer takes the old one's place in the list, so the sibling order stays the same.
    for (Transform*& s : raw->parent_->children_)
      if (s == old) s = raw;
  }
  transform_ = raw;
  // This assignment deletes the old Transform, so its pose and links must have been taken over by
  // now.
  components_[0] = std::move(t);
  TreeGeneration::Bump();
  return raw;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Transform* p = transform_->parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && !destroyed_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    TreeGeneration::Bump();
    // Components may add components or children from their hooks: walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
      Behaviour* b = components_[i]->AsBehaviour();
      if (!b) continue;
      MonoBehaviour* mb = b->AsMonoBehaviour();
      if (now) {
        // Awake does not depend on enabled(): a disabled behaviour still gets it when its object
        // first becomes active, and awoken_ keeps it from running twice.
        if (mb && !mb->awoken_) {
          mb->awoken_ = true;
          mb->Awake();
        }
        // Awake or an earlier component's hook may have deactivated the object during this walk,
        // so the flag is read again.
        if (b->enabled() && activeInHierarchy_) b->Internal_SetLive(true);
      } else {
        if (b->enabled()) b->Internal_SetLive(false);
        // Routines stop even for a disabled behaviour, which may still have some running.
        if (mb) World::Get().StopRoutinesOf(mb);
      }
    }
  }
  // Children are visited even if nothing changed here. A child whose own flag is off stays
  // inactive when its parent turns on, so nothing below it wakes either.
  for (size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->gameObject()->RefreshActive(activeInHierarchy_);
}

bool GameObject::SendMessage(const std::string& method, const std::string& argument) {
  // A handler may destroy this object at once: stop as soon as it is gone.
  Ref<GameObject> self(this);
  bool handled = false;
  // HandleMessage stands left of the ||, so later behaviours still get the message after one has
  // answered.
  for (size_t i = 0; self && i < components_.size(); ++i)
    if (auto* mb = components_[i]->AsMonoBehaviour())
      handled = mb->HandleMessage(method, argument) || handled;
  return handled;
}

void GameObject::Destroy(Object* target, float delay) {
  if (!target) return;
  World::Get().MarkForDestroy(target, delay);
}

void GameObject::DestroyImmediate(Object* target) {
  if (!target) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    go->DestroyNow();
    return;
  }
  auto* c = dynamic_cast<Component*>(target);
  // An object cannot exist without its Transform. A target that is neither a GameObject nor a
  // Component is also turned away here.
  if (!c || dynamic_cast<Transform*>(c)) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead.");
    return;
  }
  GameObject* owner = c->gameObject();
  if (auto* b = c->AsBehaviour()) {
    if (b->isActiveAndEnabled()) b->Internal_SetLive(false);
  }
  if (auto* mb = c->AsMonoBehaviour()) {
    World::Get().StopRoutinesOf(mb);
    // OnDestroy pairs with Awake: a behaviour that was never woken gets neither.
    if (mb->awoken_) mb->OnDestroy();
  }
  std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  TreeGeneration::Bump();
}

void GameObject::DestroyNow() {
  // Children go first, so that a parent's OnDestroy still finds nothing half-dead below it.
  while (!transform_->children().empty()) transform_->children().back()->gameObject()->DestroyNow();
  // Set before any callback, because RefreshActive then yields inactive whatever it is passed. A
  // SetActive(true) from a hook, or the detaching below, cannot bring the object back.
  destroyed_ = true;
  TreeGeneration::Bump();
  if (activeInHierarchy_) RefreshActive(false);
  for (size_t i = 0; i < components_.size(); ++i) {
    if (auto* mb = components_[i]->AsMonoBehaviour()) {
      World::Get().StopRoutinesOf(mb);
      if (mb->awoken_) mb->OnDestroy();
    }
  }
  // Leaving the parent's child list is what lets the parent's loop above move on to the next child
  // and end.
  transform_->SetParent(nullptr, true);
  World::Get().Internal_Remove(this);
}

void GameObject::DontDestroyOnLoad(GameObject* target) {
  if (!target) return;
  // The scene handle belongs to a whole tree, so passing a child also keeps its root and all its
  // siblings.
  Transform* root = target->transform_->root();
  root->gameObject()->Internal_SetSceneHandle(SceneManager::kDontDestroyOnLoadHandle);
}

GameObject* GameObject::Find(const std::string& n) {
  // A linear walk over World's objects with an exact, case-sensitive match; among equal names the
  // earliest in that list wins.
  for (auto& go : World::Get().Objects())
    if (go->activeInHierarchy_ && go->name == n) return go.get();
  return nullptr;
}

}  // namespace engine
