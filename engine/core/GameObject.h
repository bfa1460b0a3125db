#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCasts.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A scene object: a name, a tag, a layer, an active flag, a transform, ordered children and
// components. Objects are created, instantiated and destroyed through the World, which owns them;
// everything else refers to them through Handle<GameObject>.
class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Showing an object wakes and enables its components and those of its active children;
  // hiding it disables them and stops their routines.
  void SetActive(bool active);
  bool IsTemplate() const;
  bool IsDestroyed() const { return !IsAlive(); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject& Child(std::size_t index) const { return *children_[index]; }
  // A direct child by name, or a path of names such as "Image/Text".
  GameObject* Find(std::string_view path) const;
  // Moves this object under another (or to the scene root with nullptr).
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  std::size_t SiblingIndex() const;
  void SetAsLastSibling();
  // "Root/Child/Grandchild" from the scene root down to this object.
  std::string Path() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    const std::uint32_t wanted = ComponentCasts::NumberOf<T>();
    for (const Found& f : found_) {
      if (f.wanted != wanted) continue;
      if (!f.component) return nullptr;
      if (f.component->IsAlive()) return static_cast<T*>(f.answer);
    }
    T* answer = nullptr;
    Component* component = nullptr;
    for (const auto& c : components_) {
      if (c->IsAlive())
        if (auto* t = casts_->Cast<T>(*c)) {
          answer = t;
          component = c.get();
          break;
        }
    }
    Remember({wanted, component, answer});
    return answer;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->IsAlive())
        if (auto* t = casts_->Cast<T>(*c)) out.push_back(t);
    }
    return out;
  }

  // Depth first, this object first; inactive objects only when asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Component::ContactHandlers of every component it has had, together: an object without a
  // handler of a kind needs no look at its components for it.
  std::uint8_t ContactHandlers() const { return contactHandlers_; }

  // Named events: animation key frames and messages call the handlers registered under the
  // name by components of this object, with an optional text argument. Returns false when
  // nobody listens.
  bool SendEvent(std::string_view name, const std::string& argument = {});

 private:
  friend class World;
  friend class Component;

  // A whole scene is searched so at start: no list per object, and a final class is told by
  // its type alone rather than by a walk of the class tree.
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (!c->IsAlive()) continue;
      if constexpr (std::is_final_v<T>) {
        const Component& component = *c;
        if (typeid(component) == typeid(T)) out.push_back(static_cast<T*>(c.get()));
      } else if (auto* t = casts_->Cast<T>(*c)) {
        out.push_back(t);
      }
    }
    for (const auto& child : children_)
      child->CollectInChildren<T>(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);

  struct EventHandler {
    std::string name;
    Handle<Component> owner;
    std::function<void(const std::string&)> call;
  };

  // The last two searches (a bar looks for a slider, then for its own kind, on every hit). A
  // component found first stays first, since components are only ever added after it, until
  // it goes: then the list is searched again, and it is forgotten before its memory is. That
  // none was found holds until a component is added.
  struct Found {
    std::uint32_t wanted = ~std::uint32_t{0};  // ComponentTypeNumber of the type searched for
    Component* component = nullptr;            // nullptr: none
    void* answer = nullptr;                    // component as that type
  };
  void Remember(const Found& found) const {
    found_[1] = found_[0];
    found_[0] = found;
  }
  void ForgetFound() const { found_ = {}; }

  World* world_;
  ComponentCasts* casts_;  // the world's
  mutable std::array<Found, 2> found_{};
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplateRoot_ = false;
  std::uint8_t contactHandlers_ = 0;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<EventHandler> events_;
};

}  // namespace engine
