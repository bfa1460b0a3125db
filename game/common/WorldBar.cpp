/*
 * Clamps a value and shows its share of the maximum: 30 of 120 scales the fill to 0.25.
 */
#include "game/common/WorldBar.h"

#include <algorithm>

namespace game {

void WorldBar::SetValue(float v) {
  // A negative maximum counts as 0, since std::clamp needs ordered bounds.
  value_ = std::clamp(v, 0.0f, std::max(maxValue, 0.0f));
  Show();
}

void WorldBar::SetMaxValue(float max) {
  maxValue = max;
  SetValue(value_);
}

void WorldBar::Show() {
  if (!fill) return;
  const float share = maxValue > 0.0f ? value_ / maxValue : 0.0f;
  const engine::Vec2 s = fill->transform().LocalScale();
  fill->transform().SetLocalScale({share, s.y});
}

}  // namespace game
