#pragma once

#include "game/scene/Prefab.h"

namespace game {

// Readers for the economy's components: the interface controller, the drops' flight and
// arrival, the upgrade and relic buttons, the close buttons the back key presses and the
// buttons bound to the controller's operations.
void RegisterEconomyReaders(PrefabBuilder& builder);

}  // namespace game
