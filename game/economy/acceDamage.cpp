/*
 * Hands over the picture reference by which AcceBonusOf finds this accessory.
 */
#include "game/economy/acceDamage.h"

namespace game {

void acceDamage::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(acceimage);
}

}  // namespace game
