/*
 * Supplies a single box piece centred on the offset and reports size changes through ShapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::AppendShapes(ColliderShapes& out) const {
  out.AddBox(offset(), size_);
}

}  // namespace engine
