/*
 * Turns a press of a store button into a call on the interface controller, chosen by the operation
 * name set on the button. Awake hooks the button to Press, and Start writes the price once. Press
 * looks the name up in one fixed table whose entries pass on the button's price, page name or
 * soldier card. Payment and the check for enough jewels are left to the controller.
 */
#include "game/economy/storeCall.h"

#include <functional>
#include <map>

#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/ui/Button.h"
#include "game/common/Widgets.h"
#include "game/economy/solUpgrade.h"
#include "game/economy/soldierPannel.h"
#include "game/economy/uiManger.h"
#include "game/localization/Texts.h"

namespace game {

namespace {

using Operation = std::function<void(uiManger&, const storeCall&)>;

const std::map<std::string, Operation, std::less<>>& Operations() {
  // Built on the first call and then shared by all buttons; Known and Press read the same table,
  // so a name accepted by one is found by the other.
  static const std::map<std::string, Operation, std::less<>> operations = {
      {"SoldierRandom1", [](uiManger& ui, const storeCall& b) { ui.SoldierRandom1(b.cost); }},
      {"SoldierRandom11", [](uiManger& ui, const storeCall& b) { ui.SoldierRandom11(b.cost); }},
      {"PetRandom1", [](uiManger& ui, const storeCall& b) { ui.PetRandom1(b.cost); }},
      {"PetRandom11", [](uiManger& ui, const storeCall& b) { ui.PetRandom11(b.cost); }},
      {"AcceRandom1", [](uiManger& ui, const storeCall& b) { ui.AcceRandom1(b.cost); }},
      {"AcceRandom11", [](uiManger& ui, const storeCall& b) { ui.AcceRandom11(b.cost); }},
      {"SolPetPannleOff", [](uiManger& ui, const storeCall&) { ui.SolPetPannleOff(); }},
      {"SoldierBackOnOff", [](uiManger& ui, const storeCall& b) { ui.SoldierBackOnOff(b.target); }},
      {"PetBackOnOff", [](uiManger& ui, const storeCall& b) { ui.PetBackOnOff(b.target); }},
      {"AcceBackOnOff", [](uiManger& ui, const storeCall& b) { ui.AcceBackOnOff(b.target); }},
      {"SolUpPlus",
       [](uiManger&, const storeCall& b) {
         if (b.card) b.card->SolUpPlus();
       }},
  };
  return operations;
}

}  // namespace

bool storeCall::Known(const std::string& name) {
  return Operations().contains(name);
}

void storeCall::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { Press(); });
}

void storeCall::Start() {
  // Eleven cards are paid with ten prices.
  const bool eleven = call.size() > 2 && call.ends_with("11");
  // The cost stays the price of one card: "SoldierRandom11" at 300 shows 3000, while the
  // controller multiplies by ten itself. The product is formed in double, where it cannot overflow
  // an int.
  const double shown = static_cast<double>(cost) * (eleven ? 10.0 : 1.0);
  if (costText)
    widgets::SetText(costText.get(), engine::FormatNumber(shown, "N0", Language(world())));
}

void storeCall::Press() {
  // Without a controller, or with an unknown name, the press ends here and the reveal is not
  // restarted either.
  if (!uiManger::instance) return;
  const auto it = Operations().find(call);
  if (it == Operations().end()) return;
  it->second(*uiManger::instance, *this);
  // Runs after the operation, so the cards already carry their new kinds when the reveal restarts.
  if (pannel) pannel->ChildOn();
}

void storeCall::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(pannel);
  map.Remap(card);
  map.Remap(costText);
}

}  // namespace game
