/*
 * Ties the shared costume card to the knight: his owned list and worn name in the save, his
 * costume event on the hub and his purchase call in uiManger. The button's press goes to the card
 * with its cost.
 */
#include "game/defenders/varlanCostumeData.h"

#include "engine/ui/Button.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

// Null until both the manager and its save exist; Owned and Worn pass that null on.
SaveData* Data() {
  if (!gameManger::instance || !gameManger::instance->saveInfo) return nullptr;
  return &gameManger::instance->saveInfo->data;
}

}  // namespace

void varlanCostumeData::Awake() {
  // The cost is read at each press, not when the listener is added.
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { VarlanCoustumeButton(cost); });
}

std::vector<bool>* varlanCostumeData::Owned() const {
  SaveData* data = Data();
  return data ? &data->varlanCostumeBuy : nullptr;
}

std::string* varlanCostumeData::Worn() const {
  SaveData* data = Data();
  return data ? &data->varlanCoustumeName : nullptr;
}

void varlanCostumeData::Announce(const std::string& costume) const {
  if (eventManger::instance) eventManger::instance->SCostumeOnOff(costume);
}

void varlanCostumeData::Buy(int price) const {
  if (uiManger::instance) uiManger::instance->VarlanCostumeBuy(price, num);
}

}  // namespace game
