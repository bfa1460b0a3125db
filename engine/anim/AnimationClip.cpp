/*
 * Evaluates one curve at a given time: the hintless overloads start from key 0 and drop the key
 * they find, and the sprite lookup holds the last key reached.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

std::size_t AnimationCurve::SearchKey(float time) const {
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  // upper_bound gives the first key after the time, so the one before it is wanted: with keys at
  // 0, 1 and 2, time 1 gives index 1.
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
  const std::size_t i = hint;
  const bool held = i < keys.size() && (i == 0 || keys[i].time <= time) &&
                    (i + 1 == keys.size() || time < keys[i + 1].time);
  if (!held) hint = SearchKey(time);
  return keys[hint].sprite;
}

}  // namespace engine
