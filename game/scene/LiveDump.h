#pragma once

#include "engine/core/World.h"

namespace game {

// Adds the battle's figures to the state dump of a headless run: the day and stage, the clock,
// the castle and the spawner with its live monsters.
void AddBattleFigures(engine::World& world);

}  // namespace game
