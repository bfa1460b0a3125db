/*
 * Connects one upgrade card to the interface controller. Awake binds the button, Start writes the
 * saved level and price, and each press passes through uiManger::_Upgrade, whose returned pair
 * replaces both texts. The controller's instance must be set before Start runs, as it is used
 * unchecked.
 */
#include "game/economy/upgradeCall.h"

#include "engine/ui/Button.h"
#include "game/economy/PanelTexts.h"
#include "game/economy/ScreenPoint.h"
#include "game/economy/uiManger.h"
#include "game/localization/LocalizedTextOne.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void upgradeCall::Awake() {
  if (!levelText) levelText = &gameObject();
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { Press(); });
}

void upgradeCall::Start() {
  const SaveData& data = uiManger::instance->record();
  const auto i = static_cast<std::size_t>(upNumber);
  if (i >= data.level.size() || i >= data.levelCost.size()) return;
  ShowLevelPrice(levelText.get(), costText.get(),
                 {std::to_string(data.level[i]), std::to_string(data.levelCost[i])});
}

void upgradeCall::Press() {
  const SaveData& data = uiManger::instance->record();
  const auto i = static_cast<std::size_t>(upNumber);
  const int before = i < data.level.size() ? data.level[i] : 0;
  const uiManger::LevelPrice shown =
      uiManger::instance->_Upgrade(upNumber, ScreenPoint(gameObject()));
  ShowLevelPrice(levelText.get(), costText.get(), shown);
  // The returned pair does not tell a purchase from a refusal, so the saved level is compared with
  // its value before the press; only a real rise sparkles.
  if (i < data.level.size() && data.level[i] != before) {
    Sparkle(sparkle.get());
    if (valueLine) valueLine->LevelUp();
  }
}

void upgradeCall::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(costText);
  map.Remap(levelText);
  map.Remap(valueLine);
  map.Remap(sparkle);
}

}  // namespace game
