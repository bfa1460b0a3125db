#include "game/economy/petData.h"

#include <string>

#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"
#include "game/presentation/Widgets.h"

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
}

void petData::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(soulCount);
  map.Remap(petImage);
}

}  // namespace game
