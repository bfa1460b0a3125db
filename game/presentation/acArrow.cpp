/*
 * Passes the accessory lists to Affordable, where holding exactly the cost is already enough.
 */
#include "game/presentation/acArrow.h"

namespace game {

bool acArrow::Rule(const SaveData& data, std::size_t i) {
  return Affordable(data.accesBuy, data.accesMerge, data.accesLevelCost, i);
}

}  // namespace game
