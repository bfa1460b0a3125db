#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The value line of one of the seven upgrades: the localized key and the upgrade's value at its
// saved level, refreshed after each purchase.
class LocalizedTextOne : public engine::Behaviour<LocalizedTextOne> {
 public:
  // The upgrade index 0 to 6, as the upgrade control it belongs to numbers it.
  int upNumber = 0;
  std::string key;
  float num = 0.0f;  // the value shown

  void Start() override;
  // Bound to the purchase control.
  void LevelUp();

 private:
  engine::Routine LangChange();
  engine::Routine LevelUpDelay();
};

}  // namespace game
