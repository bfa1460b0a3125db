#pragma once

#include "game/scene/Prefab.h"

namespace game {

// Readers for the defenders: the nearest-monster finder, the knight and the archer.
void RegisterDefenderReaders(PrefabBuilder& builder);

}  // namespace game
