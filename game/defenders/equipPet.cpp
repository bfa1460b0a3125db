/*
 * Equips the ground or sky pet its card stands for. A press goes from the button to nameGive,
 * which picks the name and the matching owned list, then raises the equip event or asks for a
 * text. The marker is lit by a successful press, cleared on hiding, and set again from the
 * equipped names shortly after each showing.
 */
#include "game/defenders/equipPet.h"

#include "engine/ui/Button.h"
#include "game/common/ItemKind.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void equipPet::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { nameGive(); });
}

void equipPet::OnEnable() {
  StartRoutine("PetEquipCheck", PetEquipCheck());
}

void equipPet::OnDisable() {
  if (equipTex) equipTex->SetActive(false);
}

void equipPet::nameGive() {
  if (!gameManger::instance || !gameManger::instance->saveInfo) return;
  SaveData& data = gameManger::instance->saveInfo->data;
  std::string chosen;
  const std::vector<bool>* owned = nullptr;
  // A ground name wins: `sname` is looked at only while `gname` is "Gnull".
  if (gname != "Gnull") {
    chosen = gname;
    owned = &data.petDown_Buy;
  } else if (sname != "Snull") {
    chosen = sname;
    owned = &data.petUp_Buy;
  } else {
    // A card without a pet stops here, before the click sound and before `owned` is dereferenced
    // while null.
    return;
  }
  petNum = KindFromName(chosen, kPetPrefix);
  if (soundManger::instance) soundManger::instance->ButtonSound();
  if (OwnedAt(*owned, petNum)) {
    if (eventManger::instance) eventManger::instance->PetOnOff(chosen);
    if (equipTex) equipTex->SetActive(true);
  } else if (uiManger::instance) {
    uiManger::instance->ThomasTextChange("thomas", "petBuy");
  }
}

void equipPet::nameNull() {
  gname = "Gnull";
  sname = "Snull";
}

engine::Routine equipPet::PetEquipCheck() {
  co_await engine::WaitSeconds{0.01f};
  if (!equipTex || !gameManger::instance) co_return;
  const gameManger& gm = *gameManger::instance;
  equipTex->SetActive(gm.petGroundName == gname || gm.petSkyName == sname);
}

void equipPet::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(equipTex);
}

}  // namespace game
