#include "engine/physics/Collider2D.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      friction_(other.friction_) {}

// The world takes every collider out of the simulation before freeing its object (OnDisable, or
// SceneUnloading for a whole scene), so none is left to take here.
Collider2D::~Collider2D() {
  assert(!attached());
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (attached()) physics_->TriggerChanged(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  ShapeChanged();
}

const std::string& Collider2D::tag() const {
  return gameObject().tag();
}

bool Collider2D::CompareTag(std::string_view tag) const {
  return gameObject().CompareTag(tag);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return attached() ? rigidbody_ : PhysicsWorld::BodyFor(*this);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->QueueCollider(*this);
}

void Collider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

}  // namespace engine
