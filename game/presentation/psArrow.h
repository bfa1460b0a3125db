#pragma once

#include "game/presentation/UpArrow.h"

namespace game {

// The arrow on a sky pet's card: owned, and its souls pay its next level.
class psArrow : public UpArrowOf<psArrow> {
 public:
  static eventManger::Event<eventManger::_EventMessage>& EventOf(eventManger& hub) {
    return hub.petSkyArrow;
  }
  static bool Rule(const SaveData& data, std::size_t i);
};

}  // namespace game
