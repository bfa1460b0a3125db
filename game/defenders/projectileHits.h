#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"

namespace game::projectile {

// What a projectile touched, as the removal rules of the flights read it.
inline bool IsGround(const engine::Collider2D& other) {
  return other.gameObject().CompareTag("ground");
}

inline bool IsMonster(const engine::Collider2D& other) {
  return other.gameObject().CompareTag("monster");
}

// A monster flagged as the ranged attackers' target.
inline bool IsRangedTarget(const engine::Collider2D& other) {
  if (!IsMonster(other)) return false;
  const monster* m = other.gameObject().GetComponent<monster>();
  return m && m->ttarget;
}

// Ends the projectile through the spawner, which frees its place in the effect list.
inline void Remove(engine::GameObject& self) {
  if (spawnManger::instance) spawnManger::instance->GetDeadEffect(self);
}

}  // namespace game::projectile
