/*
 * Looks up a pet's saved level by the kind in its picture's name; `_petType` must match that
 * picture, because it alone decides which lists the level is read from.
 */
#include "game/economy/petLevelCheck.h"

#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"

namespace game {

void petLevelCheck::Awake() {
  if (!levelText) levelText = &gameObject();
}

void petLevelCheck::Start() {
  if (!uiManger::instance) return;
  const int kind = KindFromName(PictureName(petImage), kPetPrefix);
  ShowLevel(levelText.get(),
            ValueAt(PetListsOf(uiManger::instance->record(), _petType).level, kind));
}

void petLevelCheck::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(petImage);
  map.Remap(levelText);
}

}  // namespace game
