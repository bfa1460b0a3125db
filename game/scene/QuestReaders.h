#pragma once

#include "game/scene/Prefab.h"

namespace game {

// The quest box, the store's draws with their result cards, and the store buttons.
void RegisterQuestReaders(PrefabBuilder& builder);
// The equip buttons and marks of the item cards, the costume cards and the costume sprites;
// the defenders' and the item cards' readers include them.
void RegisterEquipReaders(PrefabBuilder& builder);
// The store's buttons (draws, detail pages, merging); the item cards' readers include them.
void RegisterStoreButtons(PrefabBuilder& builder);

}  // namespace game
