/*
 * Passes the ground-pet lists to Affordable, which answers false for an index past any of them.
 */
#include "game/presentation/pgArrow.h"

namespace game {

bool pgArrow::Rule(const SaveData& data, std::size_t i) {
  return Affordable(data.petDown_Buy, data.petDown_Merge, data.petDown_LevelCost, i);
}

}  // namespace game
