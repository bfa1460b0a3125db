/*
 * Handles a pet card's level button. Start takes the kind from the card and fills the level, price
 * and stat preview; Press lets uiManger carry out the upgrade, then redraws from the result. The
 * pet's type is read from the card each time, and it selects the save lists and the upgrade call.
 */
#include "game/economy/petUpgrade.h"

#include <string>

#include "engine/ui/Button.h"
#include "game/common/ItemKind.h"
#include "game/economy/ItemPanel.h"
#include "game/economy/ItemStats.h"
#include "game/economy/ScreenPoint.h"
#include "game/economy/petData.h"
#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"

namespace game {

void petUpgrade::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { Press(); });
}

void petUpgrade::Start() {
  // The kind is resolved once here; until then, or if the card gives none, petNum is -1 and Press
  // and EffectNum do nothing.
  petNum = upNumber ? upNumber->Kind() : -1;
  // Set before the early return, so later showings still try the preview even if uiManger was
  // absent now.
  started_ = true;
  if (!uiManger::instance || petNum < 0) return;
  EffectNum();
  const PetLists lists = PetListsOf(uiManger::instance->record(), upNumber->_petType);
  ShowItemLevel(levelText.get(), levelText00.get(), costText.get(),
                {std::to_string(ValueAt(lists.level, petNum)),
                 std::to_string(ValueAt(lists.levelCost, petNum))});
  upNumber->PetSet();
}

// The first showing comes before Start, which runs the preview itself.
void petUpgrade::OnEnable() {
  if (started_) EffectNum();
}

void petUpgrade::Press() {
  if (!uiManger::instance || !upNumber || petNum < 0) return;
  uiManger& ui = *uiManger::instance;
  const petType type = upNumber->_petType;
  if (!OwnedAt(PetListsOf(ui.record(), type).buy, petNum)) {
    NotOwned("petBuy");
    return;
  }
  pos = ScreenPoint(gameObject());
  ShowItemLevel(levelText.get(), levelText00.get(), costText.get(),
                type == petType::ground ? ui.PetGUpgrade(petNum, pos, kMergeCostStep)
                                        : ui.PetSUpgrade(petNum, pos, kMergeCostStep));
  // The upgrade is paid in souls, so the card's count is refreshed too.
  upNumber->PetSet();
  EffectNum();
}

void petUpgrade::EffectNum() {
  if (!uiManger::instance || !upNumber || petNum < 0) return;
  const petType type = upNumber->_petType;
  const int level = ValueAt(PetListsOf(uiManger::instance->record(), type).level, petNum);
  // At level 3 this shows the stats of levels 3 and 4.
  ShowStats(beforeText.get(), afterText.get(), StatAt(basicDamage, upDamage, level),
            StatAt(basicDamage, upDamage, level + 1));
}

void petUpgrade::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(upNumber);
  map.Remap(costText);
  map.Remap(levelText00);
  map.Remap(beforeText);
  map.Remap(afterText);
  map.Remap(levelText);
}

}  // namespace game
