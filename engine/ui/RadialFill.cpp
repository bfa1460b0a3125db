#include "engine/ui/RadialFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The point of the square's edge in the direction `degrees` (y up, counter-clockwise from +x)
// seen from the centre, in y-down square coordinates.
Vec2 EdgePoint(float degrees) {
  const float r = degrees * kDeg2Rad;
  const float cx = std::cos(r);
  const float sy = std::sin(r);
  const float t = 0.5f / std::max(std::fabs(cx), std::fabs(sy));
  return {0.5f + cx * t, 0.5f - sy * t};
}

float Wrap(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}

}  // namespace

std::vector<Vec2> RadialFillPolygon(float amount, RadialOrigin origin, bool clockwise) {
  amount = mathf::Clamp01(amount);
  if (amount <= 0.0f) return {};
  static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStart[static_cast<int>(origin)];
  const float sweep = amount * 360.0f;
  const float turn = clockwise ? -1.0f : 1.0f;
  std::vector<Vec2> out{{0.5f, 0.5f}, EdgePoint(start)};
  // The corners passed on the way, in the order they are met.
  std::vector<float> corners;
  for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    const float along = Wrap(clockwise ? start - corner : corner - start);
    if (along > 0.0f && along < sweep) corners.push_back(along);
  }
  std::sort(corners.begin(), corners.end());
  for (const float along : corners)
    out.push_back(EdgePoint(start + turn * along));
  out.push_back(EdgePoint(start + turn * sweep));
  return out;
}

}  // namespace engine
