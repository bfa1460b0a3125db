/*
 * Equips the accessory in `name` when its card is pressed. Awake wires the button to nameGive,
 * which checks the save record's owned flags, then either raises the equip event and lights the
 * marker or asks for a text instead. Showing the card starts a short delayed check that sets the
 * marker from the equipped name.
 */
#include "game/defenders/equipAcce.h"

#include "engine/ui/Button.h"
#include "game/common/ItemKind.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void equipAcce::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { nameGive(); });
}

void equipAcce::OnEnable() {
  StartRoutine("AcceEquipCheck", AcceEquipCheck());
}

void equipAcce::OnDisable() {
  // Hidden here so that the next showing doesn't start with an old marker before AcceEquipCheck
  // has run.
  if (equipTex) equipTex->SetActive(false);
}

void equipAcce::nameGive() {
  if (!gameManger::instance || !gameManger::instance->saveInfo) return;
  acceNum = KindFromName(name, kAccePrefix);
  if (soundManger::instance) soundManger::instance->ButtonSound();
  if (OwnedAt(gameManger::instance->saveInfo->data.accesBuy, acceNum)) {
    if (eventManger::instance) eventManger::instance->AcceOnOff(name);
    if (equipTex) equipTex->SetActive(true);
  } else if (uiManger::instance) {
    uiManger::instance->ThomasTextChange("thomas", "acceBuy");
  }
}

engine::Routine equipAcce::AcceEquipCheck() {
  co_await engine::WaitSeconds{0.01f};
  if (equipTex && gameManger::instance) equipTex->SetActive(gameManger::instance->acceName == name);
}

void equipAcce::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(equipTex);
}

}  // namespace game
