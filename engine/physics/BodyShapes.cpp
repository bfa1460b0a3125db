/*
 * Turns collider pieces into Box2D shapes in a body's own frame, taking each point from local
 * space to the world and then back by the body's position and angle. The pointers in `shapes` lead
 * into the arrays of the same struct, so a plain copy of it would still point at the original.
 */
#include "engine/physics/BodyShapes.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Turns counterclockwise: 90 degrees takes (1, 0) to (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Box2D merges corners closer than half a linear slop and cannot hold a polygon without area
// (it would put a 2 by 2 box in its place).
bool Degenerate(const std::array<b2Vec2, 4>& p, int n) {
  float twiceArea = 0.0f;
  for (int i = 0; i < n; ++i) {
    const b2Vec2& u = p[i];
    const b2Vec2& v = p[(i + 1) % n];
    if (!std::isfinite(u.x) || !std::isfinite(u.y)) return true;
    if (b2DistanceSquared(u, v) < b2_linearSlop * b2_linearSlop) return true;
    twiceArea += u.x * v.y - u.y * v.x;
  }
  // The sum is twice the area, hence the factor 2. Mirroring reverses the corner order and makes
  // it negative, so the sign is dropped.
  return std::fabs(twiceArea) < 2.0f * b2_linearSlop * b2_linearSlop;
}

}  // namespace

void MakeBodyShapes(const ColliderShapes& pieces, const Transform& transform, Vec2 bodyPosition,
                    float bodyDegrees, BodyShapes& out) {
  out.count = 0;
  const auto toBody = [&](Vec2 local) {
    const Vec2 p = Rotate(transform.TransformPoint(local) - bodyPosition, -bodyDegrees);
    return b2Vec2(p.x, p.y);
  };
  const Vec2 scale = transform.LossyScale();
  // A circle cannot become an ellipse, so the larger axis decides: scale (2, -3) triples the
  // radius.
  const float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));

  for (int i = 0; i < pieces.count; ++i) {
    const ColliderShape& piece = pieces.pieces[i];
    if (piece.kind == ColliderShape::Kind::kCircle) {
      const float radius = piece.radius * radiusScale;
      // Written as a negation so that a NaN radius is skipped too.
      if (!(radius >= b2_linearSlop)) continue;
      b2CircleShape& circle = out.circles[out.count];
      circle.m_p = toBody(piece.center);
      circle.m_radius = radius;
      out.shapes[out.count++] = &circle;
    } else {
      std::array<b2Vec2, 4> corners{};
      for (int k = 0; k < piece.cornerCount; ++k)
        corners[k] = toBody(piece.corners[k]);
      if (Degenerate(corners, piece.cornerCount)) continue;
      b2PolygonShape& polygon = out.polygons[out.count];
      polygon.Set(corners.data(), piece.cornerCount);
      out.shapes[out.count++] = &polygon;
    }
  }
}

}  // namespace engine
