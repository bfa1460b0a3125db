/*
 * Marks the archer's equipped costume with a localized label, matching the parent object's name
 * against the costume's name. The saved name sets the label shortly after Start, and hub events
 * keep it current.
 */
#include "game/defenders/tcEtext.h"

#include "engine/core/GameObject.h"
#include "game/common/Widgets.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void tcEtext::Awake() {
  // Falls back to its own object when no text object was assigned; this precedes the hub test so
  // the delayed check has a target even without a hub.
  if (!text) text = &gameObject();
  if (!eventManger::instance) return;
  eventManger::instance->tCostumeOnOff.Add(this,
                                           [this](const std::string& n) { TCostumeOnOff(n); });
  subscribed_ = true;
}

void tcEtext::Start() {
  StartRoutine("TcostumeEquipCheck", TcostumeEquipCheck());
}

void tcEtext::OnDestroy() {
  if (subscribed_ && eventManger::instance) eventManger::instance->tCostumeOnOff.Remove(this);
}

// The parent's name serves as the costume's key, so renaming that object breaks the match with the
// saved name.
std::string tcEtext::Parent() const {
  const engine::GameObject* parent = gameObject().parent();
  return parent ? parent->name() : std::string();
}

void tcEtext::TCostumeOnOff(const std::string& _name) {
  widgets::SetText(text.get(), _name == Parent() ? Localized(world(), "equipbutton") : "");
}

// Waits until the equip of the same moment is stored.
engine::Routine tcEtext::TcostumeEquipCheck() {
  co_await engine::WaitSeconds{0.1f};
  if (!gameManger::instance) co_return;
  const gameManger& gm = *gameManger::instance;
  // saveInfo is tested before its data is read; without it the label is treated as not equipped.
  widgets::SetText(text.get(), gm.saveInfo && gm.saveInfo->data.thomsCoustumeName == Parent()
                                   ? Localized(world(), "equipbutton")
                                   : "");
}

void tcEtext::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(text);
}

}  // namespace game
