#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Which object layers meet in the physics world, solid or trigger. Layers are 0 to 31 and all
// pairs meet until told otherwise; an object on a layer outside that range meets everything.
// Layers may carry names so that content can speak of "Monster" rather than 7.
class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  bool Collide(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return true;
    return (masks_[a] >> b) & 1u;
  }
  void SetCollision(int a, int b, bool collide);

  // The layer of that name, or -1.
  int LayerIndex(std::string_view name) const;
  const std::string& LayerName(int layer) const;

  // Replaces names and matrix with those of a JSON text such as
  //   {"layers": ["Default", "Ground", "Monster"], "ignore": [["Monster", "Monster"]]}
  // where a layer's number is its place in "layers" and every listed pair does not meet. On an
  // error the matrix is left as it was and `error` says what is wrong.
  bool Load(std::string_view json, std::string& error);

 private:
  static bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

  std::array<std::uint32_t, kLayerCount> masks_ = FullMasks();
  std::array<std::string, kLayerCount> names_{};

  static constexpr std::array<std::uint32_t, kLayerCount> FullMasks() {
    std::array<std::uint32_t, kLayerCount> m{};
    m.fill(0xffffffffu);
    return m;
  }
};

}  // namespace engine
