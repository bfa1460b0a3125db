/*
 * Equips a soldier from its card and keeps the marker in step with the equipped one. nameGive
 * checks ownership and passes the name to the event hub; it leaves the marker alone, which changes
 * in the SoldierOnOff handler registered in Awake. A delayed check after each showing sets it from
 * the stored name.
 */
#include "game/defenders/equipSoldier.h"

#include "engine/ui/Button.h"
#include "game/common/ItemKind.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void equipSoldier::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { nameGive(); });
  if (eventManger::instance) {
    // Stored under `this`, the key OnDestroy removes it by; the lambda captures the card, so the
    // entry must not outlive it.
    eventManger::instance->soldierOnOff.Add(this,
                                            [this](const std::string& n) { SoldierOnOff(n); });
    subscribed_ = true;
  }
}

void equipSoldier::OnEnable() {
  StartRoutine("SoldierEquipCheck", SoldierEquipCheck());
}

void equipSoldier::OnDisable() {
  if (equipTex) equipTex->SetActive(false);
}

void equipSoldier::OnDestroy() {
  if (subscribed_ && eventManger::instance) eventManger::instance->soldierOnOff.Remove(this);
}

void equipSoldier::nameGive() {
  if (!gameManger::instance || !gameManger::instance->saveInfo) return;
  solNum = KindFromName(name, kSoldierPrefix);
  if (soundManger::instance) soundManger::instance->ButtonSound();
  if (OwnedAt(gameManger::instance->saveInfo->data.soldierBuy, solNum)) {
    if (eventManger::instance) eventManger::instance->SoldierOnOff(name);
  } else if (uiManger::instance) {
    uiManger::instance->ThomasTextChange("thomas", "solBuy");
  }
}

void equipSoldier::SoldierOnOff(const std::string& _name) {
  // Runs for whichever soldier is named: on "soldier2" the card of that name lights its marker and
  // the "soldier1" card clears its own.
  if (equipTex) equipTex->SetActive(_name == name);
}

// Waits for the card's own refresh, which names the soldier.
engine::Routine equipSoldier::SoldierEquipCheck() {
  co_await engine::WaitSeconds{0.01f};
  if (equipTex && gameManger::instance)
    equipTex->SetActive(gameManger::instance->soldierName == name);
}

void equipSoldier::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(equipTex);
}

}  // namespace game
