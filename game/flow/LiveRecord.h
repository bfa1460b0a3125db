#pragma once

#include <cstddef>

#include "engine/core/World.h"
#include "game/persistence/SaveData.h"

namespace game {

// The live save record of the scene: the game controller's, or the save owner's before the
// controller has started; nullptr in a scene without one.
SaveData* LiveRecord(engine::World& world);

// The saved volume `index` (0 music, 1 effects), 0 to 1. A record that holds no volume plays at
// full volume, as a new player's does.
float SavedVolume(const SaveData& record, std::size_t index);
// Stores the volume, lengthening a short list with full volumes first.
void SaveVolume(SaveData& record, std::size_t index, float volume);

}  // namespace game
