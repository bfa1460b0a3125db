/*
 * Fills a pet card from the save lists of its type, with the kind taken from the picture's name.
 * PetSet can be called again after a change, as petUpgrade does.
 */
#include "game/economy/petData.h"

#include <string>

#include "game/common/Widgets.h"
#include "game/defenders/equipPet.h"
#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"

namespace game {

int petData::Kind() const {
  return KindFromName(PictureName(petImage), kPetPrefix);
}

void petData::PetSet() {
  if (!uiManger::instance) return;
  const PetLists lists = PetListsOf(uiManger::instance->record(), _petType);
  const int kind = Kind();
  widgets::SetText(soulCount.get(), std::to_string(ValueAt(lists.merge, kind)));
  if (OwnedAt(lists.buy, kind)) TintOwned(petImage.get());
  // Ground and sky pets go into separate name fields of the equip button.
  if (equip) (_petType == petType::ground ? equip->gname : equip->sname) = PictureName(petImage);
}

void petData::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(soulCount);
  map.Remap(petImage);
  map.Remap(equip);
}

}  // namespace game
