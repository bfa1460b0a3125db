#pragma once

#include "engine/core/World.h"

namespace game {

// The dump's "look" figures: the logo, the tutorial finger, the weather, the camera shake and
// the won day's notice.
void AddLookFigures(engine::World& world);

}  // namespace game
