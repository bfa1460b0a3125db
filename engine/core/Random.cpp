/*
 * Advances a 64-bit state and scrambles its previous value into each draw; equal seeds and call
 * order repeat the sequence.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through its full period.
  inc_ = (seed << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the shift below 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Range(float min, float max) {
  const float v = Value();
  if (v >= 1.0f) return max;  // exact upper end, whatever the rounding of max - min
  return min + (max - min) * v;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Scales the draw into 0..span-1: span 6 and draw 2^31 give 3.
  const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32u;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

}  // namespace engine
