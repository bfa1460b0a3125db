#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// Counters, levels and prices are stored as 32-bit numbers. Long play or an edited save can push
// them to the limit: sums and products are taken in 64 bits and held at the limit, never
// wrapped to a negative value that would pay the player or play day -2147483648.
inline std::int32_t Saturate(std::int64_t value) {
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(value, lowest, highest));
}

inline std::int32_t SaturatedAdd(std::int32_t a, std::int64_t b) {
  // |b| beyond 2^32 already saturates; clamping first keeps the sum inside 64 bits.
  constexpr std::int64_t reach = std::int64_t{1} << 33;
  return Saturate(std::int64_t{a} + std::clamp(b, -reach, reach));
}

inline std::int32_t SaturatedProduct(std::int32_t a, std::int32_t b) {
  return Saturate(std::int64_t{a} * std::int64_t{b});
}

// The whole part of a measure (a damage, a time) as a 64-bit number, held at the limits; a
// value that is no number counts as 0. A plain cast of a value beyond the limits is undefined.
inline std::int64_t SaturatedWhole(double value) {
  // 2^63: the first double above the 64-bit range; -2^63 itself is inside it.
  constexpr double top = 9223372036854775808.0;
  if (!(value == value)) return 0;
  if (value >= top) return std::numeric_limits<std::int64_t>::max();
  if (value <= -top) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace game
