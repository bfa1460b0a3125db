#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

// The world point under the centre of an interface control, where a level-up effect for that
// control is shown; the control's own position when there is no camera or canvas.
engine::Vec2 ScreenPoint(const engine::GameObject& control);

}  // namespace game
