#pragma once

#include "game/scene/Prefab.h"

namespace game {

// Readers for the soldiers with their cooldowns, the pets with their sprays, and the flights of
// the soldiers' projectiles and area skills.
void RegisterCompanionReaders(PrefabBuilder& builder);

}  // namespace game
