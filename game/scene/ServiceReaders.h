#pragma once

#include "game/scene/Prefab.h"

namespace game {

// Readers for the game services, the daily calendar and the monster codex.
void RegisterServiceReaders(PrefabBuilder& builder);

}  // namespace game
