#pragma once

#include "game/scene/Prefab.h"

namespace game {

// Readers for the sound controller, the options panel, sound-making objects with their own
// player, the localized text components and the language choices.
void RegisterPresentationReaders(PrefabBuilder& builder);

}  // namespace game
