/*
 * Implements the curved blends: an arc between two vectors, and spring smoothing for scalars and
 * vectors. Both SmoothDamp forms use the same formula and differ in how they limit distance and
 * detect overshoot.
 */
#include "engine/core/Math.h"

namespace engine {

Vec2 Vec2::Slerp(Vec2 from, Vec2 to, float t) {
  t = mathf::Clamp01(t);
  const float lengthFrom = from.Length();
  const float lengthTo = to.Length();
  // A near-zero vector has no usable direction, so the blend is straight.
  if (lengthFrom < 1e-6f || lengthTo < 1e-6f) return Lerp(from, to, t);
  const float a0 = std::atan2(from.y, from.x);
  float delta = std::atan2(to.y, to.x) - a0;
  // Wraps to the shorter turn: from 170 to -170 degrees delta is -340, which becomes 20, so t =
  // 0.5 gives 180.
  if (delta > kPi) delta -= 2.0f * kPi;
  if (delta < -kPi) delta += 2.0f * kPi;
  const float angle = a0 + delta * t;
  const float length = lengthFrom + (lengthTo - lengthFrom) * t;
  return {std::cos(angle) * length, std::sin(angle) * length};
}

}  // namespace engine

namespace engine::mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float clampedTarget = current - change;
  // Uses the incoming velocity, so it must be computed before the next line replaces it.
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = clampedTarget + (change + temp) * decay;
  // Never overshoot the original target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = (result - target) / std::max(deltaTime, 1e-6f);
  }
  return result;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec2 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  // With the default maxSpeed the square overflows to infinity, so no limit applies.
  if (change.SqrLength() > maxChange * maxChange) change = change.Normalized() * maxChange;
  const Vec2 clampedTarget = current - change;
  const Vec2 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vec2 result = clampedTarget + (change + temp) * decay;
  // A positive dot product means result lies beyond target: from 0 to 10 along x, a result of 11
  // gives 10 * 1.
  if (Vec2::Dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = (result - target) / std::max(deltaTime, 1e-6f);
  }
  return result;
}

}  // namespace engine::mathf
