/*
 * Ends a battle object after coolTime seconds, which Start first works out anew for pet marks from
 * the object's name.
 */
#include "game/monsters/effectDel.h"

#include "engine/core/GameObject.h"
#include "game/flow/gameManger.h"
#include "game/monsters/coinMove.h"
#include "game/monsters/spawnManger.h"

namespace game {

void effectDel::Start() {
  // Pet marks last as long as the pet's status effect on the monster.
  const gameManger& gm = *gameManger::instance;
  const std::string& name = gameObject().name();
  // With petDamage at 50 this is 1.5, so a pet_00_skill mark lasts 4.5 seconds under the two
  // soldiers named in its branch and 2.25 under others.
  const float pet = gm.petDamage / 100.0f + 1.0f;
  if (name.starts_with("pet_sp_skill")) {
    const bool strong = gm.soldierName == "soldier12" || gm.soldierName == "soldier19";
    coolTime = pet * (strong ? 1.0f : 0.5f);
  } else if (name.starts_with("pet_00_skill")) {
    const bool strong = gm.soldierName == "soldier9" || gm.soldierName == "soldier16";
    coolTime = pet * (strong ? 3.0f : 1.5f);
  } else if (name.starts_with("pet_eg_skill")) {
    coolTime = 1.0f;
  }
  StartRoutine("DelEffect", DelEffect());
}

engine::Routine effectDel::DelEffect() {
  co_await engine::WaitSeconds{coolTime};
  // Payment comes before the removal, since PayUnlanded skips a drop that is already destroyed.
  if (auto* drop = gameObject().GetComponent<coinMove>()) drop->PayUnlanded();
  spawnManger::instance->GetDeadEffect(gameObject());
}

}  // namespace game
