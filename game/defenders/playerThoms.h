#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/defenders/playerThrow.h"

namespace game {

// The archer (object "thomas") on the wall walk: arcing arrows at the monster nearest to the
// gate, a power arrow (skill 1) and a few seconds of rapid fire at the knight's target
// (skill 2).
class playerThoms : public engine::Behaviour<playerThoms, playerThrow> {
 public:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // The attack animation's release frame.
  void bowFire();
  void SkillClick(const std::string& skillName);
  void ThomasLevelUp(const std::string& meassage, engine::Vec2 pos);

 private:
  void PowerArrow();
  void RapidFire();
  engine::Routine TSkill01();
  // The end of rapid fire, `time` seconds from now.
  engine::Routine TargetFalse(float time);
};

}  // namespace game
