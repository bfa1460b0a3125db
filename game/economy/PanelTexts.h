#pragma once

#include "engine/core/GameObject.h"
#include "game/economy/uiManger.h"

namespace game {

// Writes a level-up's answer into a panel: "Lv" and the level, and the price.
void ShowLevelPrice(engine::GameObject* levelText, engine::GameObject* costText,
                    const uiManger::LevelPrice& shown);
// Shows a card's level-up sparkle again from its start.
void Sparkle(engine::GameObject* sparkle);

}  // namespace game
