#pragma once

#include "game/scene/Prefab.h"

namespace game {

// Readers for the game's own components (managers, monsters, effects, the castle).
void RegisterGameReaders(PrefabBuilder& builder);

}  // namespace game
