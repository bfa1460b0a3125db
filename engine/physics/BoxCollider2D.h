#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned box in its object's local space (rotated and scaled with the object).
class BoxCollider2D final : public Behaviour<BoxCollider2D, Collider2D> {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  void AppendShapes(ColliderShapes& out) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
