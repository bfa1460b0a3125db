#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/economy/uiManger.h"

namespace game {

// What the soldier, pet and accessory level panels share.

// A press on a kind that is not owned: the button sound, and the archer names what is missing.
void NotOwned(const std::string& key);
// Writes a level-up's answer into both level texts and the price text of a panel.
void ShowItemLevel(engine::GameObject* levelText, engine::GameObject* levelText00,
                   engine::GameObject* costText, const uiManger::LevelPrice& shown);
// The current and next stat of a card, written into its preview texts.
void ShowStats(engine::GameObject* beforeText, engine::GameObject* afterText, float current,
               float next);

}  // namespace game
