/*
 * Display steps shared by the level panels: answering a press on a kind that is not owned, and
 * writing levels, prices and stat previews through the widget helpers.
 */
#include "game/economy/ItemPanel.h"

#include "game/common/ItemKind.h"
#include "game/common/Widgets.h"
#include "game/economy/PanelTexts.h"
#include "game/flow/soundManger.h"

namespace game {

void NotOwned(const std::string& key) {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  if (uiManger::instance) uiManger::instance->ThomasTextChange("thomas", key);
}

void ShowItemLevel(engine::GameObject* levelText, engine::GameObject* levelText00,
                   engine::GameObject* costText, const uiManger::LevelPrice& shown) {
  ShowLevelPrice(levelText, costText, shown);
  // An empty level leaves this second text as it was, the same test ShowLevelPrice makes for the
  // other two.
  if (!shown.first.empty()) widgets::SetText(levelText00, "Lv " + shown.first);
}

void ShowStats(engine::GameObject* beforeText, engine::GameObject* afterText, float current,
               float next) {
  widgets::SetText(beforeText, FloatText(current));
  widgets::SetText(afterText, FloatText(next));
}

}  // namespace game
