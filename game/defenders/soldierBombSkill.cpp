/*
 * Reacts when the bomb touches the ground: spawnManger is asked for a blast of 30 at the bomb's x,
 * then the bomb is removed.
 */
#include "game/defenders/soldierBombSkill.h"

#include "engine/core/GameObject.h"
#include "game/defenders/projectileHits.h"

namespace game {

void soldierBombSkill::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!projectile::IsGround(other)) return;
  if (spawnManger::instance) {
    spawnManger::instance->SoldierAttackMon("soldierBombDeath", kBlast, transform().Position().x,
                                            0.0f);
  }
  projectile::Remove(gameObject());
}

}  // namespace game
