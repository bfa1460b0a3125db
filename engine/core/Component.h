#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Handle.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class GameTime;
class Random;
class Collider2D;

// A small number for each type that a component search has met, given the first time the type
// is asked about: the same number in every world and thread.
std::uint32_t ComponentTypeNumber(const std::type_info& type);

// A piece of behaviour attached to a scene object. The world calls the lifecycle handlers:
// Awake when the object first becomes active, OnEnable/OnDisable on every show and hide, Start
// once before the first update, then FixedUpdate, Update and LateUpdate every step or frame while
// the object is active and the component enabled, and OnDestroy when it goes.
//
// Derive through Behaviour<Derived> so the component can be copied when its object is
// instantiated from a template.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const GameTime& Time() const;
  Random& Rand() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Whether Start has run: until then the fields Start fills are not to be read.
  bool started() const { return started_; }

  // Lower orders start and update first; equal orders go by creation.
  virtual int ExecutionOrder() const { return 0; }
  std::uint64_t CreationOrder() const { return seq_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Contacts, delivered after each physics step. `other` is the collider met.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}

  // A copy for an instantiated object, before its references are remapped.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Points handles that refer into the original tree at the copy (see ReferenceMap).
  virtual void RemapReferences(const ReferenceMap& /*map*/) {}

  // Named routines: started at once up to their first wait, stopped by name, and stopped when
  // the object is hidden or destroyed.
  void StartRoutine(std::string name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Repeating calls by name: first after `delay` seconds of game time, then every `rate`
  // seconds (once only when rate <= 0). They go on while the object is hidden.
  void Invoke(std::string name, float delay, std::function<void()> call);
  void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Registers a handler for a named event of this object (animation key frames, messages).
  // The second form receives the event's text argument (a thrower's projectile name, say).
  void RegisterEvent(std::string name, std::function<void()> handler);
  void RegisterEvent(std::string name, std::function<void(const std::string&)> handler);

  // The per-frame handlers a component type has of its own; the world calls only those.
  enum FrameHandler : std::uint8_t {
    kFixedUpdate = 1,
    kUpdate = 2,
    kLateUpdate = 4,
    kEveryFrameHandler = kFixedUpdate | kUpdate | kLateUpdate,
  };
  std::uint8_t FrameHandlers() const { return frameHandlers_; }

  // The same for the contact handlers, which physics calls on every component of the objects
  // that meet, each step the contact lasts.
  enum ContactHandler : std::uint8_t {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kCollisionEnter = 8,
    kEveryContactHandler = kTriggerEnter | kTriggerStay | kTriggerExit | kCollisionEnter,
  };
  std::uint8_t ContactHandlers() const { return contactHandlers_; }

  // ComponentTypeNumber of this component's own type.
  std::uint32_t TypeNumber() const {
    return typeNumber_ != kUnnumbered ? typeNumber_ : NumberType();
  }

 protected:
  void DeclareFrameHandlers(std::uint8_t handlers) { frameHandlers_ = handlers; }
  void DeclareContactHandlers(std::uint8_t handlers) { contactHandlers_ = handlers; }

 private:
  friend class GameObject;
  friend class World;

  static constexpr std::uint32_t kUnnumbered = ~std::uint32_t{0};
  std::uint32_t NumberType() const;

  GameObject* owner_ = nullptr;
  mutable std::uint32_t typeNumber_ = kUnnumbered;  // learnt on the first search that meets it
  std::uint8_t frameHandlers_ = kEveryFrameHandler;
  std::uint8_t contactHandlers_ = kEveryContactHandler;
  std::uint64_t seq_ = 0;
  int order_ = 0;  // ExecutionOrder(), kept when the component joins the world
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

// Whether T keeps Component's empty handler. A handler that T hides from view (or overloads)
// counts as one of its own, so that no handler is ever skipped by mistake.
template <class T>
concept InheritsFixedUpdate = requires {
  requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
  requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
  requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsOnTriggerEnter2D = requires {
  requires std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D&)>;
};
template <class T>
concept InheritsOnTriggerStay2D = requires {
  requires std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)>;
};
template <class T>
concept InheritsOnTriggerExit2D = requires {
  requires std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D&)>;
};
template <class T>
concept InheritsOnCollisionEnter2D = requires {
  requires std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(Collider2D&)>;
};

// CRTP helper that supplies Clone() by copy construction, and tells the world which per-frame
// and contact handlers Derived has, so that the many components without any cost nothing.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  Behaviour() {
    std::uint8_t handlers = 0;
    if constexpr (!InheritsFixedUpdate<Derived>) handlers |= Component::kFixedUpdate;
    if constexpr (!InheritsUpdate<Derived>) handlers |= Component::kUpdate;
    if constexpr (!InheritsLateUpdate<Derived>) handlers |= Component::kLateUpdate;
    this->DeclareFrameHandlers(handlers);
    std::uint8_t contacts = 0;
    if constexpr (!InheritsOnTriggerEnter2D<Derived>) contacts |= Component::kTriggerEnter;
    if constexpr (!InheritsOnTriggerStay2D<Derived>) contacts |= Component::kTriggerStay;
    if constexpr (!InheritsOnTriggerExit2D<Derived>) contacts |= Component::kTriggerExit;
    if constexpr (!InheritsOnCollisionEnter2D<Derived>) contacts |= Component::kCollisionEnter;
    this->DeclareContactHandlers(contacts);
  }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
