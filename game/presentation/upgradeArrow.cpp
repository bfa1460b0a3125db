/*
 * Checks the index against both lists before reading them; gold equal to the cost is enough.
 */
#include "game/presentation/upgradeArrow.h"

namespace game {

bool upgradeArrow::Rule(const SaveData& data, std::size_t i) {
  return i < data.soldierBuy.size() && i < data.soldierLevelCost.size() && data.soldierBuy[i] &&
         data.Jc() >= data.soldierLevelCost[i];
}

}  // namespace game
