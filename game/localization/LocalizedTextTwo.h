#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The value line of one of the six relics: the localized key and the relic's bonus at its saved
// level, refreshed after each purchase.
class LocalizedTextTwo : public engine::Behaviour<LocalizedTextTwo> {
 public:
  // The relic index 0 to 5, as the relic upgrade control it belongs to numbers it.
  int upNumber = 0;
  std::string key;
  float num = 0.0f;  // the value shown

  void Start() override;
  // Bound to the purchase control.
  void RelicNumUp();

 private:
  engine::Routine LangChange();
  engine::Routine RelicNumUpDelay();
};

}  // namespace game
