/*
 * Compares the equipped accessory's name with the parent object's name and switches its own object
 * on or off to match. Later changes arrive through the acceOnOff event, while a delayed check
 * started in Start covers the state at creation.
 */
#include "game/defenders/acceEtext.h"

#include "engine/core/GameObject.h"
#include "game/common/Widgets.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void acceEtext::Awake() {
  if (!eventManger::instance) return;
  eventManger::instance->acceOnOff.Add(this, [this](const std::string& n) { AcceOnOff(n); });
  subscribed_ = true;
}

void acceEtext::Start() {
  StartRoutine("acceEquipCheck", acceEquipCheck());
}

// The subscription lasts until destruction, not merely until the mark is hidden: a hidden mark
// must still hear the event that shows it again.
void acceEtext::OnDestroy() {
  if (subscribed_ && eventManger::instance) eventManger::instance->acceOnOff.Remove(this);
}

std::string acceEtext::Parent() const {
  const engine::GameObject* parent = gameObject().parent();
  return parent ? parent->name() : std::string();
}

void acceEtext::AcceOnOff(const std::string& _name) {
  gameObject().SetActive(_name == Parent());
}

// Waits until the equip of the same moment is stored.
engine::Routine acceEtext::acceEquipCheck() {
  co_await engine::WaitSeconds{0.1f};
  if (!gameManger::instance) co_return;
  const gameManger& gm = *gameManger::instance;
  gameObject().SetActive(gm.acceName == Parent());
}

void acceEtext::RemapReferences(const engine::ReferenceMap& map) {
  (void)map;
}

}  // namespace game
