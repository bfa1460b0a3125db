/*
 * Fills a soldier's card from the save record, with the kind taken from the picture's name.
 * SoldierSet holds the whole refresh and can be run again.
 */
#include "game/economy/soldierData.h"

#include <algorithm>
#include <string>

#include "game/common/ItemKind.h"
#include "game/common/Widgets.h"
#include "game/defenders/equipSoldier.h"
#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"

namespace game {

namespace {
// The same number as the merge price in solUpgrade.cpp; change both together, or the bar fills at
// the wrong count.
constexpr int kMergeCopies = 5;
}  // namespace

int soldierData::Kind() const {
  return KindFromName(PictureName(solImage), kSoldierPrefix);
}

void soldierData::SoldierSet() {
  if (!uiManger::instance) return;
  const SaveData& data = uiManger::instance->record();
  const int kind = Kind();
  const int held = ValueAt(data.soldierMerge, kind);
  widgets::SetText(sCount.get(), std::to_string(held));
  // Holding 7 copies shows "7" in the text but a bar value of 5.
  widgets::SetBarValue(Slider.get(), static_cast<float>(std::min(held, kMergeCopies)));
  if (OwnedAt(data.soldierBuy, kind)) TintOwned(solImage.get());
  if (equip) equip->name = PictureName(solImage);
}

void soldierData::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(sCount);
  map.Remap(solImage);
  map.Remap(Slider);
  map.Remap(equip);
}

}  // namespace game
