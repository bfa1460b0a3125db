#pragma once

#include "engine/core/Component.h"

namespace game {

// The control that begins the first day: pressing the button on its object raises the hub's game
// start once and hides the control.
class StartControl : public engine::Behaviour<StartControl> {
 public:
  void Awake() override;
  void Press();
};

}  // namespace game
