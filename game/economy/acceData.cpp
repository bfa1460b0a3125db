/*
 * Fills an accessory's card from the save record, using the kind number parsed from the picture's
 * name as the index into the record's lists.
 */
#include "game/economy/acceData.h"

#include <string>

#include "game/common/ItemKind.h"
#include "game/common/Widgets.h"
#include "game/defenders/equipAcce.h"
#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"

namespace game {

int acceData::Kind() const {
  return KindFromName(PictureName(acceimage), kAccePrefix);
}

void acceData::AcceSet() {
  if (!uiManger::instance) return;
  const SaveData& data = uiManger::instance->record();
  const int kind = Kind();
  widgets::SetText(pieceCount.get(), std::to_string(ValueAt(data.accesMerge, kind)));
  // Nothing here brings the tint back, so a repeated call can only move a card to its owned look.
  if (OwnedAt(data.accesBuy, kind)) TintOwned(acceimage.get());
  if (equip) equip->name = PictureName(acceimage);
}

void acceData::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(pieceCount);
  map.Remap(acceimage);
  map.Remap(equip);
}

}  // namespace game
