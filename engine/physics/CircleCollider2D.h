#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset; a non-uniform scale takes the larger of its two factors.
class CircleCollider2D final : public Behaviour<CircleCollider2D, Collider2D> {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void AppendShapes(ColliderShapes& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
