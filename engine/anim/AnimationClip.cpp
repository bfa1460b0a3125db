/*
 * Samples one curve of a clip at a given moment: a binary search finds the key in force, then
 * numeric curves blend toward the next key while sprite curves return that key's picture
 * unchanged.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {

// The index of the last key at or before `time` (0 when time is before every key).
std::size_t KeyAt(const std::vector<Keyframe>& keys, float time) {
  // The search finds the first key later than time, so among keys sharing a time the last one
  // wins.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin() - 1);
}

}  // namespace

std::array<float, 4> AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return {};
  const std::size_t i = KeyAt(keys, time);
  const Keyframe& a = keys[i];
  if (stepped || i + 1 >= keys.size() || time <= a.time) return a.value;
  const Keyframe& b = keys[i + 1];
  const float span = b.time - a.time;
  // With keys at 1 and 3 seconds, a time of 1.5 gives t = 0.25.
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  std::array<float, 4> out{};
  for (std::size_t k = 0; k < out.size(); ++k)
    out[k] = a.value[k] + (b.value[k] - a.value[k]) * t;
  return out;
}

const std::string& AnimationCurve::SpriteAt(float time) const {
  static const std::string kNone;
  if (keys.empty()) return kNone;
  return keys[KeyAt(keys, time)].sprite;
}

}  // namespace engine
