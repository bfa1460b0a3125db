#pragma once

#include "game/presentation/UpArrow.h"

namespace game {

// The arrow on a ground pet's card: owned, and its souls pay its next level.
class pgArrow : public UpArrowOf<pgArrow> {
 public:
  static eventManger::Event<eventManger::_EventMessage>& EventOf(eventManger& hub) {
    return hub.petGroundArrow;
  }
  static bool Rule(const SaveData& data, std::size_t i);
};

}  // namespace game
