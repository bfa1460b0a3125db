#pragma once

#include "game/presentation/UpArrow.h"

namespace game {

// The arrow on a soldier's card: owned, and the saved gold pays its next level.
class upgradeArrow : public UpArrowOf<upgradeArrow> {
 public:
  static eventManger::Event<eventManger::_EventMessage>& EventOf(eventManger& hub) {
    return hub.soldierArrow;
  }
  static bool Rule(const SaveData& data, std::size_t i);
};

}  // namespace game
