#pragma once

#include "engine/core/World.h"

namespace game {

class gameManger;
class rewardAds;
class skillCoolTime;

// The state dump's figures of the buffs and boxes, the dungeon runs, the skill buttons and the
// rewarded video.
void AddFlowFigures(engine::World& world, gameManger& gm);
void AddSkillFigures(engine::World& world, skillCoolTime& button);
void AddVideoFigures(engine::World& world, rewardAds& ads);

}  // namespace game
