#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

class b2Body;
class b2Fixture;

namespace engine {

class ContactTracker;
class GameObject;
class PhysicsWorld;
class Rigidbody2D;

// The shape of an object in the physics world. Solid colliders block each other and raise
// OnCollisionEnter2D; triggers block nothing and raise OnTriggerEnter2D, OnTriggerStay2D and
// OnTriggerExit2D. A collider's tag is its object's tag and its layer its object's layer.
//
// A collider moves with the nearest enabled Rigidbody2D on its object or above it; without one
// it is static and follows its object's transform. It enters the physics world at the first
// fixed step after it is enabled and leaves it at once when it is disabled, hidden or destroyed,
// which ends its contacts (exits are delivered then).
class Collider2D : public Component {
 public:
  Collider2D() = default;
  // A copy has the settings of the original and none of its physics state.
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  // Turning a live collider into a trigger or back ends its contacts; they begin again, of the
  // new kind, on the next fixed step.
  void SetIsTrigger(bool trigger);
  // The shape's centre relative to the object, in the object's local units.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // Friction against solid colliders it rests on; Box2D mixes two as the root of their product.
  // None by default, so that a body driven by velocity walks the ground at exactly that speed.
  float friction() const { return friction_; }
  void SetFriction(float friction);

  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  // The body this collider moves with, or nullptr when it is static.
  Rigidbody2D* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // The pieces of this collider in its object's local space, offset included.
  virtual void AppendShapes(ColliderShapes& out) const = 0;

 protected:
  // Concrete colliders call this when their size changes, so that a live collider is rebuilt
  // before the next step.
  void ShapeChanged() { shapeDirty_ = true; }

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  bool attached() const { return body_ != nullptr; }

  bool isTrigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.0f;

  // Physics state, owned by the PhysicsWorld while the collider is in it.
  PhysicsWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  bool ownsBody_ = false;  // a static collider has a body of its own
  Rigidbody2D* rigidbody_ = nullptr;
  const GameObject* builtParent_ = nullptr;  // to notice the object moving under another body
  std::array<b2Fixture*, ColliderShapes::kMaxPieces> fixtures_{};
  int fixtureCount_ = 0;
  std::uint64_t contactId_ = 0;  // orders contact pairs so events come in a repeatable order
  int layer_ = 0;
  std::uint64_t syncedVersion_ = 0;    // transform version of a static collider's body
  std::uint64_t relativeVersion_ = 0;  // pose relative to the body when the pieces were built
  Vec2 builtScale_{1.0f, 1.0f};
  bool shapeDirty_ = false;
};

}  // namespace engine
