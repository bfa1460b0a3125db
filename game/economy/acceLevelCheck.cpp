/*
 * Writes an accessory's saved level into a text once, in Start; a later level-up is not followed
 * here.
 */
#include "game/economy/acceLevelCheck.h"

#include "game/common/ItemKind.h"
#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"

namespace game {

void acceLevelCheck::Awake() {
  // Settled in Awake because Start already writes to this text.
  if (!levelText) levelText = &gameObject();
}

void acceLevelCheck::Start() {
  if (!uiManger::instance) return;
  const int kind = KindFromName(PictureName(acceImage), kAccePrefix);
  ShowLevel(levelText.get(), ValueAt(uiManger::instance->record().accesLevel, kind));
}

void acceLevelCheck::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(acceImage);
  map.Remap(levelText);
}

}  // namespace game
