#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/economy/ItemStats.h"

namespace game {

// The stat of one accessory: percentages by which the castle's health grows while it is the
// equipped accessory, `basicDamage` plus `upDamage` per level, and a flat `addDamage`. The game
// controller reads it for the equipped accessory (AcceBonusOf); the card shows it.
class acceDamage : public engine::Behaviour<acceDamage> {
 public:
  float basicDamage = 5.0f;
  float upDamage = 0.1f;
  float addDamage = 0.0f;
  engine::Handle<engine::GameObject> acceimage;  // named "acce<k>"

  // The stat at `level`.
  float StatAt(int level) const { return game::StatAt(basicDamage, upDamage, level); }
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
