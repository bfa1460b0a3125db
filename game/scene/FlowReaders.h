#pragma once

#include <nlohmann/json.hpp>

#include "game/scene/Prefab.h"

namespace game {

class gameManger;

// Readers for the buff and box timers, the skill buttons, the rewarded video and the buttons
// bound to the game controller.
void RegisterFlowReaders(PrefabBuilder& builder);

// The game controller's buff, box and dungeon settings, read with its other ones.
void ReadBuffAndDungeonLinks(gameManger& gm, const nlohmann::json& s, PrefabBuilder::Context& c);

}  // namespace game
