/*
 * Stores the radius and flags the shape, so a live collider gets new fixtures at the next step.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::AppendShapes(ColliderShapes& out) const {
  out.AddCircle(offset(), radius_);
}

}  // namespace engine
