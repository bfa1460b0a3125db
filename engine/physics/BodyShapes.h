#pragma once

#include <box2d/box2d.h>

#include <array>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Transform;

// The Box2D shapes of one collider in the frame of the body it sits on.
struct BodyShapes {
  std::array<b2CircleShape, ColliderShapes::kMaxPieces> circles{};
  std::array<b2PolygonShape, ColliderShapes::kMaxPieces> polygons{};
  std::array<const b2Shape*, ColliderShapes::kMaxPieces> shapes{};
  int count = 0;
};

// Carries the pieces through the collider object's transform (position, rotation, scale,
// mirroring and every parent) into the frame of a body at `bodyPosition` turned by `bodyDegrees`.
// Pieces too small for Box2D to keep apart from a point are left out.
void MakeBodyShapes(const ColliderShapes& pieces, const Transform& transform, Vec2 bodyPosition,
                    float bodyDegrees, BodyShapes& out);

}  // namespace engine
