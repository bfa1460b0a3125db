/*
 * Finds the soldier kind from the picture's name and writes its saved level once, in Start; a
 * later level-up does not refresh this text.
 */
#include "game/economy/levelCheck.h"

#include "game/common/ItemKind.h"
#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"

namespace game {

void levelCheck::Awake() {
  if (!levelText) levelText = &gameObject();
}

void levelCheck::Start() {
  if (!uiManger::instance) return;
  const int kind = KindFromName(PictureName(solImage), kSoldierPrefix);
  ShowLevel(levelText.get(), ValueAt(uiManger::instance->record().soldierLevel, kind));
}

void levelCheck::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(solImage);
  map.Remap(levelText);
}

}  // namespace game
