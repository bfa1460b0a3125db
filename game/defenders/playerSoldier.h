#pragma once

#include <string>

#include "game/defenders/playerThrow.h"
#include "game/defenders/soldierTypes.h"

namespace game {

// The equipped soldier on the wall next to the archer. It aims and times its normal attacks like
// every ranged attacker and throws the projectile of its attack type; its cooldown (soldierCool)
// casts its area skill by itself whenever a monster is in range.
class playerSoldier : public engine::Behaviour<playerSoldier, playerThrow> {
 public:
  attackType _attackType = attackType::fireball;
  skillType _skillType = skillType::none;
  // The skill animation runs: normal attacks wait for its end.
  bool skillOn = false;

  void Awake() override;
  void FixedUpdate() override;
  // A soldier taken off the wall mid-cast would never see the end of its skill animation.
  void OnDisable() override;

  // The normal attack's release frame.
  void solidierFire();
  // The skill animation's cast frame.
  void solidierMeteo();
  void SkillOnFalse();

 private:
  void Throw(const char* name, int index, float dx, float dy);
  engine::Routine FrostRain();
  engine::Routine FrostLighting();
  engine::Routine ArrowShot(int num);
};

}  // namespace game
