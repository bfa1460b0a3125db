/*
 * Writes level and price texts and restarts a card's sparkle, leaving things alone when there is
 * nothing to show.
 */
#include "game/economy/PanelTexts.h"

#include "game/common/Widgets.h"

namespace game {

void ShowLevelPrice(engine::GameObject* levelText, engine::GameObject* costText,
                    const uiManger::LevelPrice& shown) {
  // An empty level stands for no answer, so both texts keep their content.
  if (shown.first.empty()) return;
  widgets::SetText(levelText, "Lv " + shown.first);
  widgets::SetText(costText, shown.second);
}

void Sparkle(engine::GameObject* sparkle) {
  if (!sparkle) return;
  // Switching on an object that is already active would not start it over.
  sparkle->SetActive(false);
  sparkle->SetActive(true);
}

}  // namespace game
