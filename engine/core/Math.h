/*
 * Supplies the small value types and scalar helpers for 2D geometry, colour and smoothing. Most
 * operations return new values and are defined inline; the arc blend and the two springs are only
 * declared here. Blends differ in range: those on Vec2 and Color extrapolate outside 0..1, while
 * mathf::Lerp and Slerp clamp t.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Has no guard for s = 0; callers that may divide by zero must check first, as Normalized does
  // with its length.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  // Compares components exactly, with no tolerance for rounding.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root, which is enough for comparing lengths when the other side is squared
  // too.
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    const float len = Length();
    // Vectors of length 1e-6 or less give the zero vector, so the result is not always of unit
    // length.
    return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Turns `from` toward `to` by the share t of the angle between them (the shorter way) and
  // blends their lengths: a point on an arc about the origin rather than on the chord.
  static Vec2 Slerp(Vec2 from, Vec2 to, float t);
  static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    const Vec2 d = to - from;
    const float len = d.Length();
    // Returning the target itself stops the motion exactly there, and the length test also avoids
    // dividing by zero. With from (0, 0), to (3, 4) and maxStep 1, the length is 5 and the result
    // is (0.6, 0.8).
    if (len <= maxStep || len < 1e-6f) return to;
    return from + d * (maxStep / len);
  }
};

inline constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

// Colours are straight (not premultiplied) RGBA in 0..1.
struct Color {
  // A default colour is opaque white.
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
};

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  constexpr bool Contains(Vec2 p) const {
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
};

namespace mathf {

inline constexpr float Clamp(float v, float lo, float hi) {
  // Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
  return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
inline constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float MoveTowards(float from, float to, float maxStep) {
  // Snaps to the target once it is within reach, so repeated calls settle instead of swinging
  // around it. A negative maxStep moves away from the target.
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

// Critically damped spring toward target; velocity is carried between calls by the caller.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

}  // namespace mathf

}  // namespace engine
