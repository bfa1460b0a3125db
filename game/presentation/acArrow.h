#pragma once

#include "game/presentation/UpArrow.h"

namespace game {

// The arrow on an accessory's card: owned, and its pieces pay its next level.
class acArrow : public UpArrowOf<acArrow> {
 public:
  static eventManger::Event<eventManger::_EventMessage>& EventOf(eventManger& hub) {
    return hub.acceArrow;
  }
  static bool Rule(const SaveData& data, std::size_t i);
};

}  // namespace game
