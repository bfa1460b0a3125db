#pragma once

#include "game/scene/Prefab.h"

namespace game {

// Readers for the soldier, pet and accessory cards: the inventory cards, the accessory stats,
// the level buttons with their stat previews and the level displays.
void RegisterItemReaders(PrefabBuilder& builder);

}  // namespace game
