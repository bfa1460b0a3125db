#pragma once

#include <cstdint>

namespace engine {

// The game's one source of uniform random numbers (PCG32), seedable so a headless run repeats.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint32_t NextUInt();

  // Uniform in [0, 1], both ends included.
  float Value() { return UnitFromBits(NextUInt()); }
  // The top 24 bits of a draw as a float in [0, 1]: all zeros give 0, all ones give 1.
  static float UnitFromBits(std::uint32_t bits) {
    return static_cast<float>(bits >> 8) / 16777215.0f;
  }
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform in [min, max): the upper end is excluded; returns min when max <= min.
  int Range(int min, int max);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace engine
