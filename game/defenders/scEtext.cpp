/*
 * Marks the knight's equipped costume with a localized label, matching the parent object's name
 * against the costume's name. A delayed check after Start reads the saved name; from then on hub
 * events carry each change.
 */
#include "game/defenders/scEtext.h"

#include "engine/core/GameObject.h"
#include "game/common/Widgets.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void scEtext::Awake() {
  if (!text) text = &gameObject();
  if (!eventManger::instance) return;
  eventManger::instance->sCostumeOnOff.Add(this,
                                           [this](const std::string& n) { SCostumeOnOff(n); });
  // Remembers that Add really happened, since Awake leaves early without a hub; OnDestroy removes
  // nothing otherwise.
  subscribed_ = true;
}

void scEtext::Start() {
  StartRoutine("ScostumeEquipCheck", ScostumeEquipCheck());
}

void scEtext::OnDestroy() {
  if (subscribed_ && eventManger::instance) eventManger::instance->sCostumeOnOff.Remove(this);
}

std::string scEtext::Parent() const {
  const engine::GameObject* parent = gameObject().parent();
  return parent ? parent->name() : std::string();
}

// Each label hears the same event and compares for itself, so equipping one costume also updates
// the labels of the others.
void scEtext::SCostumeOnOff(const std::string& _name) {
  widgets::SetText(text.get(), _name == Parent() ? Localized(world(), "equipbutton") : "");
}

// Waits until the equip of the same moment is stored.
engine::Routine scEtext::ScostumeEquipCheck() {
  co_await engine::WaitSeconds{0.1f};
  // Tested after the wait, because the manager may have gone in the meantime.
  if (!gameManger::instance) co_return;
  const gameManger& gm = *gameManger::instance;
  widgets::SetText(text.get(), gm.saveInfo && gm.saveInfo->data.varlanCoustumeName == Parent()
                                   ? Localized(world(), "equipbutton")
                                   : "");
}

void scEtext::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(text);
}

}  // namespace game
