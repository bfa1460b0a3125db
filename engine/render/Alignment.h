#pragma once

namespace engine {

// Where content sits in its box: text in its rectangle, children in a layout group.
enum class Alignment {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};

// 0 for left, 0.5 for centre, 1 for right.
inline float HorizontalFactor(Alignment a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 for upper, 0.5 for middle, 1 for lower.
inline float VerticalFactor(Alignment a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace engine
