#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

// The index of the last key at or before `time` (0 when time is before every key).
std::size_t AnimationCurve::SearchKey(float time) const {
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin() - 1);
}

std::array<float, 4> AnimationCurve::Evaluate(float time) const {
  std::size_t hint = 0;
  return Evaluate(time, hint);
}

std::array<float, 4> AnimationCurve::Evaluate(float time, std::size_t& hint) const {
  return EvaluateFirst<4>(time, hint);
}

const std::string& AnimationCurve::SpriteAt(float time) const {
  std::size_t hint = 0;
  return SpriteAt(time, hint);
}

const std::string& AnimationCurve::SpriteAt(float time, std::size_t& hint) const {
  static const std::string kNone;
  if (keys.empty()) return kNone;
  return keys[KeyAt(time, hint)].sprite;
}

}  // namespace engine
