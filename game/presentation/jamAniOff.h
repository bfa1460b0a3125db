#pragma once

#include "engine/core/Component.h"

namespace game {

// Hides the quest's jewel animation when it has played: its last key frame calls "JamAniOff".
class jamAniOff : public engine::Behaviour<jamAniOff> {
 public:
  void Awake() override;

  void JamAniOff();
};

}  // namespace game
