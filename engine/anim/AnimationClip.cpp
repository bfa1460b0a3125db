#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {

// The index of the last key at or before `time` (0 when time is before every key).
std::size_t KeyAt(const std::vector<Keyframe>& keys, float time) {
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin() - 1);
}

// The same key as KeyAt: the last whose time is not after `time`, else the first.
std::size_t KeyAt(const std::vector<Keyframe>& keys, float time, std::size_t& hint) {
  const std::size_t i = hint;
  const bool from = i < keys.size() && (i == 0 || keys[i].time <= time);
  if (from && (i + 1 == keys.size() || time < keys[i + 1].time)) return i;
  hint = KeyAt(keys, time);
  return hint;
}

}  // namespace

std::array<float, 4> AnimationCurve::Evaluate(float time) const {
  std::size_t hint = 0;
  return Evaluate(time, hint);
}

std::array<float, 4> AnimationCurve::Evaluate(float time, std::size_t& hint) const {
  if (keys.empty()) return {};
  const std::size_t i = KeyAt(keys, time, hint);
  const Keyframe& a = keys[i];
  if (stepped || i + 1 >= keys.size() || time <= a.time) return a.value;
  const Keyframe& b = keys[i + 1];
  const float span = b.time - a.time;
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  std::array<float, 4> out{};
  for (std::size_t k = 0; k < out.size(); ++k)
    out[k] = a.value[k] + (b.value[k] - a.value[k]) * t;
  return out;
}

const std::string& AnimationCurve::SpriteAt(float time) const {
  std::size_t hint = 0;
  return SpriteAt(time, hint);
}

const std::string& AnimationCurve::SpriteAt(float time, std::size_t& hint) const {
  static const std::string kNone;
  if (keys.empty()) return kNone;
  return keys[KeyAt(keys, time, hint)].sprite;
}

}  // namespace engine
