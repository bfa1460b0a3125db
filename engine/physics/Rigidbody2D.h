#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D {
  kDynamic,    // moved by velocity, gravity and contacts
  kKinematic,  // moved by its velocity alone; pushes dynamic bodies, is never pushed
  kStatic,     // stays where its transform puts it
};

// How a body meets what it moves into. Box2D sweeps a continuous body's path each step, so that
// a body fast enough to pass through a thin solid in one step still stops at it; a discrete one
// is only tested where each step puts it. Triggers are never swept, whatever the mode.
enum class CollisionDetectionMode2D {
  kDiscrete,
  kContinuous,
};

// The body of a moving object. Its colliders (on its object and on children without a body of
// their own) move with it. After every fixed step the body's position and rotation are written
// to the object's transform; writing the transform moves the body before the next step.
//
// Box2D reports a contact only when one of the two bodies is dynamic. So that moving hit boxes
// meet everything, a kinematic body whose colliders are all triggers is simulated as a dynamic
// body without gravity: triggers exert no force, so it moves exactly as a kinematic body would,
// and it meets static and kinematic triggers too. A kinematic body with a solid collider is a
// true kinematic body and meets only dynamic bodies.
class Rigidbody2D final : public Behaviour<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(RigidbodyType2D type) : bodyType_(type) {}
  // A copy has the settings and velocity of the original and no body yet.
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  // Units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Radians per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float radiansPerSecond);
  // Multiplies the world's gravity for this body; kinematic bodies ignore gravity.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Keeps the body upright whatever hits it (walking monsters).
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // A body that is not simulated neither moves nor touches anything; its contacts end at the
  // next step.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  // Discrete by default: the sweeps cost every step whether anything is fast or not. Box2D
  // sweeps the whole world or nothing, so while a continuous body is simulated every solid
  // body is swept against static and kinematic ones (not against other dynamic bodies).
  CollisionDetectionMode2D collisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetectionMode2D mode) { collisionDetection_ = mode; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void SettingsChanged();

  RigidbodyType2D bodyType_ = RigidbodyType2D::kDynamic;
  Vec2 velocity_{};  // kept while there is no body, handed to the body when it is made
  float angularVelocity_ = 0.0f;
  float gravityScale_ = 1.0f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::kDiscrete;

  // Physics state, owned by the PhysicsWorld while the body is in it.
  PhysicsWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  std::uint64_t syncedVersion_ = 0;  // transform version last written to or read from the body
};

}  // namespace engine
