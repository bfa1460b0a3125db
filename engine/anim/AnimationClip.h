#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {

// What a curve of a clip drives on its part.
enum class CurveProperty {
  kPosition,  // local position, 2 values
  kRotation,  // local z rotation in degrees, 1 value
  kScale,     // local scale, 2 values
  kColor,     // the part's sprite colour, 4 values
  kSprite,    // the part's sprite picture, a content path
};

struct Keyframe {
  float time = 0.0f;  // seconds from the start of the clip
  std::array<float, 4> value{};
  std::string sprite;  // for kSprite
};

// The keys of one property of one part, found by its path below the animated object ("" for
// the object itself, "Body/Arm" for a grandchild).
struct AnimationCurve {
  std::string path;
  CurveProperty property = CurveProperty::kPosition;
  bool stepped = false;        // hold each key until the next instead of blending
  std::vector<Keyframe> keys;  // at least one, in time order

  // The value at `time`, holding the first and last keys outside their range. `hint` is the
  // key found for the caller's last time, looked at first (an animation mostly stays between the
  // same two keys from one frame to the next), and becomes the key found now.
  std::array<float, 4> Evaluate(float time) const;
  std::array<float, 4> Evaluate(float time, std::size_t& hint) const;
  // The first N of those values, worked out alone (a rotation needs one, a position two).
  template <std::size_t N>
  std::array<float, N> EvaluateFirst(float time, std::size_t& hint) const;
  const std::string& SpriteAt(float time) const;
  const std::string& SpriteAt(float time, std::size_t& hint) const;

 private:
  // The index of the last key at or before `time` (0 when time is before every key).
  std::size_t SearchKey(float time) const;
};

template <std::size_t N>
std::array<float, N> AnimationCurve::EvaluateFirst(float time, std::size_t& hint) const {
  static_assert(N >= 1 && N <= 4);
  std::array<float, N> out{};
  const std::size_t count = keys.size();
  if (count == 0) return out;
  const Keyframe* key = keys.data();
  // The hint holds while time is still from its key up to the next one.
  std::size_t i = hint;
  const bool held =
      i < count && (i == 0 || key[i].time <= time) && (i + 1 == count || time < key[i + 1].time);
  if (!held) {
    i = SearchKey(time);
    hint = i;
  }
  const Keyframe& a = key[i];
  if (stepped || i + 1 >= count || time <= a.time) {
    for (std::size_t k = 0; k < N; ++k)
      out[k] = a.value[k];
    return out;
  }
  const Keyframe& b = key[i + 1];
  const float span = b.time - a.time;
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  for (std::size_t k = 0; k < N; ++k)
    out[k] = a.value[k] + (b.value[k] - a.value[k]) * t;
  return out;
}

struct AnimationEvent {
  float time = 0.0f;
  std::string name;
  std::string argument;  // handed to the handlers, e.g. which projectile a throw launches
};

// A clip: curves on the parts of a cut-out character, and named events at key times.
struct AnimationClip {
  std::string path;  // where it was read, for messages
  float length = 1.0f;
  bool loop = true;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // in time order
};

}  // namespace engine
