/*
 * Builds affine maps from rotation, scale and translation, and chains them through a transform's
 * parents.
 */
#include "engine/render/Affine.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Affine Affine::Of(float rotationDegrees, Vec2 scale, Vec2 translation) {
  const float r = rotationDegrees * kDeg2Rad;
  const float cs = std::cos(r);
  const float sn = std::sin(r);
  // Scale comes first, then rotation, then translation: with 90 degrees and scale (2, 1), the
  // point (1, 0) goes to about (0, 2) before translation.
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

Affine Affine::World(const Transform& transform) {
  const Affine local =
      Of(transform.LocalRotation(), transform.LocalScale(), transform.LocalPosition());
  const Transform* up = transform.parent();
  // The right-hand map is applied first, so the parent stands on the left.
  return up ? World(*up) * local : local;
}

Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

}  // namespace engine
