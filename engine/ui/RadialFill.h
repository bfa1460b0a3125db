#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Where a radial fill starts: the middle of the bottom, right, top or left edge.
enum class RadialOrigin { kBottom, kRight, kTop, kLeft };

// The filled part of a unit square (0..1, y down) for a radial fill of `amount` (0..1) turning
// from `origin` about the centre: a fan whose first point is the centre, then points on the
// square's edge in the order of the turn.
std::vector<Vec2> RadialFillPolygon(float amount, RadialOrigin origin, bool clockwise);

}  // namespace engine
