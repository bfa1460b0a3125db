#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

// One convex piece of a collider, in its object's local space before the object's scale.
struct ColliderShape {
  enum class Kind { kCircle, kPolygon };
  Kind kind = Kind::kCircle;
  Vec2 center{};
  float radius = 0.0f;
  std::array<Vec2, 4> corners{};  // polygon corners, counter-clockwise
  int cornerCount = 0;
};

// The pieces of one collider: a capsule is two circles and the box between them, boxes and
// circles are one piece.
struct ColliderShapes {
  static constexpr int kMaxPieces = 3;
  std::array<ColliderShape, kMaxPieces> pieces{};
  int count = 0;

  void AddCircle(Vec2 center, float radius) {
    ColliderShape& s = pieces[count++];
    s.kind = ColliderShape::Kind::kCircle;
    s.center = center;
    s.radius = radius;
  }

  void AddBox(Vec2 center, Vec2 size) {
    ColliderShape& s = pieces[count++];
    s.kind = ColliderShape::Kind::kPolygon;
    const Vec2 h = size * 0.5f;
    s.corners = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
                 center + Vec2{-h.x, h.y}};
    s.cornerCount = 4;
  }
};

}  // namespace engine
