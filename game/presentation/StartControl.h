#pragma once

#include "engine/core/Component.h"

namespace game {

// The control that begins the first day: pressing the button on its object raises the hub's game
// start once and hides the control. Any other start of play (a dungeon entered from the start
// screen) closes it too, and a press that arrives during a dungeon run starts nothing: a game
// start there would begin the run again.
class StartControl : public engine::Behaviour<StartControl> {
 public:
  void Awake() override;
  void Start() override;
  void Press();
};

}  // namespace game
