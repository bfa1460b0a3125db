#pragma once

#include "game/scene/Prefab.h"

namespace game {

// The quest box, the store's draws with their result cards, and the store buttons.
void RegisterQuestReaders(PrefabBuilder& builder);
// The equip buttons and marks of the item cards, the costume cards and the costume sprites.
void RegisterEquipReaders(PrefabBuilder& builder);

}  // namespace game
