/*
 * Keeps a body's settings and velocities in fields that outlast its Box2D body, and passes changes
 * on while one exists. OnEnable only queues the component; the physics world makes the body in a
 * later fixed step from the stored values, and OnDisable has it removed.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cassert>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Velocities are read through the getters, because the other's fields go stale once Box2D changes
// its body's motion.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour(other),
      bodyType_(other.bodyType_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      gravityScale_(other.gravityScale_),
      freezeRotation_(other.freezeRotation_),
      simulated_(other.simulated_),
      collisionDetection_(other.collisionDetection_) {}

// The world takes every body out of the simulation before freeing its object (OnDisable, or
// SceneUnloading for a whole scene), so none is left to take here.
Rigidbody2D::~Rigidbody2D() {
  assert(body_ == nullptr);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  SettingsChanged();
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (body_) body_->SetAngularVelocity(radiansPerSecond);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  SettingsChanged();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  SettingsChanged();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  SettingsChanged();
}

void Rigidbody2D::SettingsChanged() {
  // A set body_ implies a set physics_, as CreateBody assigns both; without a body, CreateBody
  // applies the stored settings later.
  if (body_) physics_->BodySettingsChanged(*this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->QueueBody(*this);
}

void Rigidbody2D::OnDisable() {
  // Removal saves the body's current velocities into the fields, so enabling again resumes the
  // motion.
  if (physics_) physics_->RemoveBody(*this);
}

}  // namespace engine
