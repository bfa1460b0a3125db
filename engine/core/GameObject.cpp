/*
 * Keeps an object's place in the scene tree and tells its components when it is shown or hidden.
 * An object is active in the hierarchy when it is alive, its own flag is set and its parent is
 * active; SetActive and SetParent hand the parent's state to RefreshActive, which passes changes
 * down, components before children. The new state is stored before handlers run, and since
 * handlers may change the tree, it is read again between calls. While the world is building, flags
 * change but components are not woken.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/CallbackGuard.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), casts_(&world.casts_), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// Only the topmost object carries the mark, so the answer for a child comes from its root.
bool GameObject::IsTemplate() const {
  const GameObject* o = this;
  while (o->parent_)
    o = o->parent_;
  return o->isTemplateRoot_;
}

void GameObject::SetActive(bool active) {
  if (IsDestroyed()) return;
  activeSelf_ = active;
  // A template root counts as having an inactive parent, so SetActive(true) on it sets the flag
  // but wakes nothing.
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : !isTemplateRoot_;
  RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && IsAlive();
  // With no change here the subtree needs no visit: its state depends only on this one and its own
  // flags.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  world_->NoteStructureChange();
  // Handlers may add components or children: walk copies of the lists.
  std::vector<Component*> comps;
  comps.reserve(components_.size());
  for (auto& c : components_)
    comps.push_back(c.get());
  std::vector<GameObject*> kids;
  kids.reserve(children_.size());
  for (auto& k : children_)
    kids.push_back(k.get());

  if (now) {
    if (!world_->building_) {
      for (Component* c : comps) {
        if (!activeInHierarchy_) break;  // a handler hid the object again
        EnableComponent(*c);
      }
    }
    for (GameObject* k : kids) {
      // A handler may have moved the child away, and SetParent has then refreshed it under its new
      // parent.
      if (k->parent_ == this) k->RefreshActive(activeInHierarchy_);
    }
  } else {
    for (Component* c : comps)
      DisableComponent(*c);
    for (GameObject* k : kids) {
      if (k->parent_ == this) k->RefreshActive(false);
    }
  }
}

// Awake runs once, even for a disabled component. Both flags are set before their callbacks, so a
// handler that hides and shows the object again does not repeat the call in progress. The state is
// tested again after Awake, which may have hidden or destroyed the owner.
void GameObject::EnableComponent(Component& c) {
  if (!c.IsAlive()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    GuardCallback(c, "Awake", [&c] { c.Awake(); });
  }
  if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy_ && c.IsAlive()) {
    c.enabledCalled_ = true;
    GuardCallback(c, "OnEnable", [&c] { c.OnEnable(); });
  }
  if (!c.started_) world_->QueueStart(c);
}

void GameObject::DisableComponent(Component& c) {
  // OnDisable is called only to match an earlier OnEnable.
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    GuardCallback(c, "OnDisable", [&c] { c.OnDisable(); });
  }
  world_->scheduler_.StopAllRoutines(c);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  contactHandlers_ |= c.ContactHandlers();
  // A remembered "none" may be wrong once this component is added.
  ForgetFound();
  world_->NoteStructureChange();
  components_.push_back(std::move(component));
  world_->Register(c);
  if (activeInHierarchy_ && !world_->building_) EnableComponent(c);
}

// For "Image/Text" the first round looks for "Image", the second for "Text" among its children.
// The first living child with the name is taken, with no return to a later namesake. An empty path
// gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : node->children_) {
      if (child->IsAlive() && child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node == this ? nullptr : const_cast<GameObject*>(node);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || IsDestroyed()) return;
  for (const GameObject* p = newParent; p; p = p->parent_) {
    assert(p != this && "an object cannot be put under itself");
    if (p == this) return;
  }
  // The world values must be read before the parent changes, as they depend on it.
  const Vec2 position = transform_.Position();
  const float rotation = transform_.Rotation();
  const Vec2 scale = transform_.LossyScale();

  world_->NoteStructureChange();
  std::unique_ptr<GameObject> self = world_->Detach(*this);
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    world_->AdoptRoot(std::move(self), false);
  }
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. An axis the parent scales
    // to zero keeps the world value, avoiding the division.
    const Vec2 up = newParent ? newParent->transform_.LossyScale() : Vec2{1.0f, 1.0f};
    transform_.SetLocalScale(
        {up.x != 0.0f ? scale.x / up.x : scale.x, up.y != 0.0f ? scale.y / up.y : scale.y});
  } else {
    ++transform_.version_;
  }
  RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

std::size_t GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == this; });
  // Moves this object to the end and keeps the others in order: A, B, C, D becomes A, C, D, B for
  // B.
  if (it != list.end()) std::rotate(it, it + 1, list.end());
  world_->NoteStructureChange();
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool GameObject::SendEvent(std::string_view name, const std::string& argument) {
  // Handlers of destroyed owners are dropped first, so they do not count as listeners.
  std::erase_if(events_, [](const EventHandler& h) { return !h.owner; });
  // The owners' memory lasts the frame even if a handler destroys them.
  std::vector<std::pair<const Component*, std::function<void(const std::string&)>>> calls;
  for (const EventHandler& h : events_) {
    if (h.name == name) calls.emplace_back(h.owner.get(), h.call);
  }
  for (auto& [owner, call] : calls) {
    // The callback's name is made only when it is needed, not on every event.
    try {
      call(argument);
    } catch (...) {
      HandleEscapedException(*owner, "event " + std::string(name), std::current_exception());
    }
  }
  return !calls.empty();
}

}  // namespace engine
