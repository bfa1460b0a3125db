#pragma once

#include "engine/core/Component.h"

namespace game {

// The lifetime of a short-lived battle object, and the damage a monster's projectile carries.
class effectDel : public engine::Behaviour<effectDel> {
 public:
  float coolTime = 1.0f;
  float monsterDamage = 0.0f;

  void Start() override;

 private:
  engine::Routine DelEffect();
};

}  // namespace game
