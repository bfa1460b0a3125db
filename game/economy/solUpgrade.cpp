/*
 * Handles a soldier card's two actions, level-up and merge. Both work on the kind Start reads from
 * the card, and uiManger makes the change; this code checks the conditions and shows the outcome.
 * Awake connects just Press to the button, so SolUpPlus has to be called from elsewhere.
 */
#include "game/economy/solUpgrade.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "game/common/ItemKind.h"
#include "game/economy/ItemPanel.h"
#include "game/economy/ScreenPoint.h"
#include "game/economy/soldierData.h"
#include "game/economy/uiManger.h"
#include "game/flow/soundManger.h"
#include "game/persistence/SaveData.h"

namespace game {

namespace {
constexpr int kMergeCopies = 5;
}  // namespace

void solUpgrade::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { Press(); });
}

void solUpgrade::Start() {
  // Stays -1 without a card, which makes both actions return early.
  solNum = upNumber ? upNumber->Kind() : -1;
  if (!uiManger::instance || solNum < 0) return;
  const SaveData& data = uiManger::instance->record();
  ShowItemLevel(levelText.get(), levelText00.get(), costText.get(),
                {std::to_string(ValueAt(data.soldierLevel, solNum)),
                 std::to_string(ValueAt(data.soldierLevelCost, solNum))});
}

void solUpgrade::Press() {
  if (!uiManger::instance || solNum < 0) return;
  if (!OwnedAt(uiManger::instance->record().soldierBuy, solNum)) {
    NotOwned("solBuy");
    return;
  }
  pos = ScreenPoint(gameObject());
  // The upgrade call returns the texts to show, so the level and price are not read from the
  // record again.
  ShowItemLevel(levelText.get(), levelText00.get(), costText.get(),
                uiManger::instance->SoldierUpgrade(solNum, pos));
}

void solUpgrade::SolUpPlus() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  if (!uiManger::instance || solNum < 0) return;
  uiManger& ui = *uiManger::instance;
  const SaveData& data = ui.record();
  // Checked before the end of the list, so the last soldier with 4 copies gets the message about
  // copies.
  if (ValueAt(data.soldierMerge, solNum) < kMergeCopies) {
    ui.ThomasTextChange("thomas", "solPoint");
    return;
  }
  // The last soldier of the list, or of the save lists when they are shorter, has no next.
  std::size_t kinds = std::min(data.soldierBuy.size(), data.soldierMerge.size());
  if (ui.soldierDatas) kinds = std::min(kinds, ui.soldierDatas->ChildCount());
  // With 10 kinds, soldier 8 can merge into 9, while soldier 9 is refused. The cast relies on the
  // negative check above.
  if (static_cast<std::size_t>(solNum) + 1 >= kinds) {
    ui.ThomasTextChange("thomas", "solMergeTop");
    return;
  }
  ui.SoldierPlus(solNum);
}

void solUpgrade::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(upNumber);
  map.Remap(costText);
  map.Remap(levelText00);
  map.Remap(levelText);
}

}  // namespace game
