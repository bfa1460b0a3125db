/*
 * Shows a relic's saved level and price, and buys the next level on a press. Press compares the
 * level before and after the purchase, and the sparkle and value line follow only when it changed.
 */
#include "game/economy/relicUpgrade.h"

#include "engine/ui/Button.h"
#include "game/economy/PanelTexts.h"
#include "game/economy/ScreenPoint.h"
#include "game/economy/uiManger.h"
#include "game/localization/LocalizedTextTwo.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void relicUpgrade::Awake() {
  if (!levelText) levelText = &gameObject();
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { Press(); });
}

void relicUpgrade::Start() {
  const SaveData& data = uiManger::instance->record();
  // A negative number becomes a huge unsigned value in this cast, so the upper-bound test rejects
  // it too.
  const auto i = static_cast<std::size_t>(upNumber);
  if (i >= data.relicsLevel.size() || i >= data.relicsLevelCost.size()) return;
  ShowLevelPrice(levelText.get(), costText.get(),
                 {std::to_string(data.relicsLevel[i]), std::to_string(data.relicsLevelCost[i])});
}

void relicUpgrade::Press() {
  const SaveData& data = uiManger::instance->record();
  const auto i = static_cast<std::size_t>(upNumber);
  // Copied as a number before the purchase, since the comparison below reads the same list again
  // through `data`.
  const int before = i < data.relicsLevel.size() ? data.relicsLevel[i] : 0;
  ShowLevelPrice(levelText.get(), costText.get(),
                 uiManger::instance->RelicUpgrade(upNumber, ScreenPoint(gameObject())));
  // An unchanged level means that no level was gained: 4 before and 5 after sparkles, 4 and 4 does
  // not.
  if (i < data.relicsLevel.size() && data.relicsLevel[i] != before) {
    Sparkle(sparkle.get());
    if (valueLine) valueLine->RelicNumUp();
  }
}

void relicUpgrade::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(costText);
  map.Remap(levelText);
  map.Remap(valueLine);
  map.Remap(sparkle);
}

}  // namespace game
