/*
 * Fades a price text while the player cannot pay it. Awake keeps the text's own colour and
 * LateUpdate starts from that copy each time, so the fade does not build up frame after frame.
 */
#include "game/presentation/priceDim.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"

namespace game {

void priceDim::Awake() {
  if (const auto* text = gameObject().GetComponent<engine::Text>()) colour_ = text->color;
}

void priceDim::LateUpdate() {
  auto* text = gameObject().GetComponent<engine::Text>();
  if (!text) return;
  engine::Color c = colour_;
  if (!Affordable()) c.a *= kDimmed;
  text->color = c;
}

// Without a price to compare, the text keeps its full colour: no uiManger, no record, a negative
// upNumber or an index past the cost list all count as affordable.
bool priceDim::Affordable() const {
  const uiManger* ui = uiManger::instance.get();
  if (!ui || !ui->saveInfo || upNumber < 0) return true;
  const SaveData& data = ui->record();
  const auto i = static_cast<std::size_t>(upNumber);
  if (pays == Pays::kRunes)
    return i >= data.relicsLevelCost.size() || ui->totaljr >= data.relicsLevelCost[i];
  return i >= data.levelCost.size() || ui->totalCoin >= static_cast<double>(data.levelCost[i]);
}

}  // namespace game
