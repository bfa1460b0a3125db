#pragma once

#include "engine/core/Component.h"

namespace game {

// Hides its object a few seconds after each time it is shown (the day banner).
class timedHide : public engine::Behaviour<timedHide> {
 public:
  float seconds = 2.0f;
  void OnEnable() override;

 private:
  engine::Routine HideLater();
};

}  // namespace game
