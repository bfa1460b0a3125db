#pragma once

#include "engine/core/Component.h"

namespace game {

// Brings a scrolled list back to its start whenever the list is shown.
class scrollReset : public engine::Behaviour<scrollReset> {
 public:
  void OnEnable() override;

  void resetScrollPos();
};

}  // namespace game
