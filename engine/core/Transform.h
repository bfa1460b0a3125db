#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, z rotation (degrees, counter-clockwise) and scale of a scene object, relative to its
// parent. A negative x scale mirrors the object and everything under it. World-space getters
// and setters go through the parent chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  Vec2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    ++version_;
  }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    ++version_;
  }
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) {
    localScale_ = s;
    ++version_;
  }

  Vec2 Position() const;
  void SetPosition(Vec2 p);
  void Translate(Vec2 delta) { SetPosition(Position() + delta); }
  float Rotation() const;
  void SetRotation(float degrees);
  // Product of the scales up the chain (rotation ignored), as a sprite needs it.
  Vec2 LossyScale() const;

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Grows on every write to this transform or one above it; physics uses it to notice moves.
  std::uint64_t Version() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_;
  Vec2 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
  std::uint64_t version_ = 0;
};

}  // namespace engine
