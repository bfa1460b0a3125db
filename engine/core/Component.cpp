/*
 * Ties a component to the object and world it belongs to. The accessors go through owner_, and
 * routines and timed calls end in the world's scheduler, which receives the component along with
 * the name. Since owner_ starts out null, a component must be attached to an object before these
 * calls are made.
 */
#include "engine/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// The owner, creation number, order and lifecycle flags keep their defaults, so a copy does not
// count as awoken or started.
Component::Component(const Component& other)
    : Object(other),
      frameHandlers_(other.frameHandlers_),
      contactHandlers_(other.contactHandlers_),
      enabled_(other.enabled_) {}

Component::~Component() = default;

std::uint32_t ComponentTypeNumber(const std::type_info& type) {
  // Numbers name types, which are the same in every world: one list for the program.
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::uint32_t> numbers;
  const std::lock_guard lock(mutex);
  // The size is read before the insertion, so new types get 0, 1, 2 and so on; a type already
  // listed keeps its number.
  return numbers.try_emplace(std::type_index(type), static_cast<std::uint32_t>(numbers.size()))
      .first->second;
}

std::uint32_t Component::NumberType() const {
  // typeid gives the most derived type only once construction is over; asked from a base
  // constructor, it would cache the base's number.
  typeNumber_ = ComponentTypeNumber(typeid(*this));
  return typeNumber_;
}

Transform& Component::transform() const {
  return owner_->transform();
}
World& Component::world() const {
  return owner_->world();
}
const GameTime& Component::Time() const {
  return owner_->world().time();
}
Random& Component::Rand() const {
  return owner_->world().random();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && IsAlive() && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->world().NoteStructureChange();
  // On a hidden object or in a world still building, only the flag changes and no handler runs.
  if (!owner_ || !owner_->activeInHierarchy() || owner_->world().building_) return;
  if (enabled) {
    owner_->EnableComponent(*this);
  } else if (enabledCalled_) {
    // The check above keeps OnDisable paired with an OnEnable that ran; clearing the flag first
    // means it already reads false inside the handler.
    enabledCalled_ = false;
    GuardCallback(*this, "OnDisable", [this] { OnDisable(); });
  }
}

void Component::StartRoutine(std::string name, Routine routine) {
  // A hidden or destroyed object runs no routines.
  if (!IsAlive() || !owner_->activeInHierarchy()) return;
  world().scheduler().StartRoutine(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
  world().scheduler().StopRoutine(*this, name);
}
void Component::StopAllRoutines() {
  world().scheduler().StopAllRoutines(*this);
}
bool Component::IsRoutineRunning(std::string_view name) const {
  return world().scheduler().IsRoutineRunning(*this, name);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  world().scheduler().Invoke(*this, std::move(name), delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float rate,
                                std::function<void()> call) {
  world().scheduler().Invoke(*this, std::move(name), delay, rate, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  world().scheduler().CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
  world().scheduler().CancelAllInvokes(*this);
}
bool Component::IsInvoking(std::string_view name) const {
  return world().scheduler().IsInvoking(*this, name);
}

void Component::RegisterEvent(std::string name, std::function<void()> handler) {
  // Wraps the handler so that the event's text is dropped.
  RegisterEvent(std::move(name), [call = std::move(handler)](const std::string&) { call(); });
}

void Component::RegisterEvent(std::string name, std::function<void(const std::string&)> handler) {
  // Handlers are appended, so registering a name twice keeps both.
  owner_->events_.push_back({std::move(name), Handle<Component>(this), std::move(handler)});
}

}  // namespace engine
