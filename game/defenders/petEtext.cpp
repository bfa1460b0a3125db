/*
 * Writes or clears the equip text by comparing the parent object's name with the equipped ground
 * and sky pets. Start and the pet event both lead to the same delayed PetEquipCheck, so the name
 * carried by the event isn't used. Awake registers with the hub and OnDestroy removes the entry.
 */
#include "game/defenders/petEtext.h"

#include "engine/core/GameObject.h"
#include "game/common/Widgets.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void petEtext::Awake() {
  // Without a binding, the text control is taken to be on this very object.
  if (!equipText) equipText = &gameObject();
  if (!eventManger::instance) return;
  eventManger::instance->petOnOff.Add(this, [this](const std::string& n) { PetOnOff(n); });
  subscribed_ = true;
}

void petEtext::Start() {
  StartRoutine("PetEquipCheck", PetEquipCheck());
}

void petEtext::OnDestroy() {
  if (subscribed_ && eventManger::instance) eventManger::instance->petOnOff.Remove(this);
}

std::string petEtext::Parent() const {
  const engine::GameObject* parent = gameObject().parent();
  return parent ? parent->name() : std::string();
}

void petEtext::PetOnOff(const std::string&) {
  // Restarts the wait, so the 0.1 s count from the latest equip and at most one check is pending.
  StopRoutine("PetEquipCheck");
  StartRoutine("PetEquipCheck", PetEquipCheck());
}

// Waits until the equip of the same moment is stored.
engine::Routine petEtext::PetEquipCheck() {
  co_await engine::WaitSeconds{0.1f};
  if (!gameManger::instance) co_return;
  const gameManger& gm = *gameManger::instance;
  widgets::SetText(equipText.get(), Parent() == gm.petGroundName || Parent() == gm.petSkyName
                                        ? Localized(world(), "equipbutton")
                                        : "");
}

void petEtext::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(equipText);
}

}  // namespace game
