#pragma once

#include "engine/core/Component.h"

namespace game {

// The soldier's big bomb: it falls (its flight lives on the template) and, where it lands,
// leaves its blast on the ground line; a blast refused by a full effect list is skipped and the
// bomb still goes.
class soldierBombSkill : public engine::Behaviour<soldierBombSkill> {
 public:
  static constexpr int kBlast = 30;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
