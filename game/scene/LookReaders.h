#pragma once

#include "game/scene/Prefab.h"

namespace game {

// Readers of the battlefield's looks: the tutorial finger, the camera shake, the weather, the
// drifting and scrolling scenery, the logo and the small interface helpers.
void RegisterLookReaders(PrefabBuilder& builder);

}  // namespace game
