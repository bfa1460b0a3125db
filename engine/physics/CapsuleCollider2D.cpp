/*
 * Builds a capsule from two end circles and a box between them, or from one circle when there is
 * no straight part.
 */
#include "engine/physics/CapsuleCollider2D.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::AppendShapes(ColliderShapes& out) const {
  const bool vertical = direction_ == CapsuleDirection2D::kVertical;
  const float width = vertical ? size_.x : size_.y;
  const float length = vertical ? size_.y : size_.x;
  const float radius = width * 0.5f;
  // A vertical size of (1, 3) gives radius 0.5 and half 1: circles one unit above and below the
  // offset, joined by a 1 by 2 box.
  const float half = length * 0.5f - radius;  // from the centre to each end circle's centre
  const Vec2 c = offset();
  if (half <= 0.0f) {
    out.AddCircle(c, radius);
    return;
  }
  const Vec2 axis = vertical ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f};
  out.AddCircle(c - axis * half, radius);
  out.AddCircle(c + axis * half, radius);
  out.AddBox(c, vertical ? Vec2{width, 2.0f * half} : Vec2{2.0f * half, width});
}

}  // namespace engine
