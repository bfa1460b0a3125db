/*
 * Hands the save record's pet lists to the shared Affordable check for card i.
 */
#include "game/presentation/psArrow.h"

namespace game {

bool psArrow::Rule(const SaveData& data, std::size_t i) {
  return Affordable(data.petUp_Buy, data.petUp_Merge, data.petUp_LevelCost, i);
}

}  // namespace game
