#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Drawing needs the full map of a
// transform chain because a mirrored parent turns its children's rotations the other way,
// which the separate world rotation and lossy scale of a transform cannot express.
struct Affine {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static Affine Of(float rotationDegrees, Vec2 scale, Vec2 translation);
  // The map from the object's local space to world space.
  static Affine World(const Transform& transform);

  Affine operator*(const Affine& o) const;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

}  // namespace engine
