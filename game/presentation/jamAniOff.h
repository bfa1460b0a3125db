#pragma once

#include "engine/core/Component.h"

namespace game {

// The quest's jewel animation: every show plays it from its start, and its last key frame calls
// "JamAniOff", which hides it again.
class jamAniOff : public engine::Behaviour<jamAniOff> {
 public:
  void Awake() override;
  void OnEnable() override;

  void JamAniOff();
};

}  // namespace game
