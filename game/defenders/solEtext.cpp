/*
 * Shows its own object only while the parent's name is that of the equipped soldier. The first
 * state comes from gameManger shortly after Start, later ones from the hub.
 */
#include "game/defenders/solEtext.h"

#include "engine/core/GameObject.h"
#include "game/common/Widgets.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void solEtext::Awake() {
  if (!eventManger::instance) return;
  eventManger::instance->soldierOnOff.Add(this, [this](const std::string& n) { SoldierOnOff(n); });
  subscribed_ = true;
}

void solEtext::Start() {
  StartRoutine("SoldierEquipCheck", SoldierEquipCheck());
}

// The subscription lasts until destruction rather than until the object is switched off, so a
// hidden label can be shown again by a later event.
void solEtext::OnDestroy() {
  if (subscribed_ && eventManger::instance) eventManger::instance->soldierOnOff.Remove(this);
}

std::string solEtext::Parent() const {
  const engine::GameObject* parent = gameObject().parent();
  return parent ? parent->name() : std::string();
}

void solEtext::SoldierOnOff(const std::string& _name) {
  gameObject().SetActive(_name == Parent());
}

// Waits until the equip of the same moment is stored.
engine::Routine solEtext::SoldierEquipCheck() {
  co_await engine::WaitSeconds{0.1f};
  if (!gameManger::instance) co_return;
  const gameManger& gm = *gameManger::instance;
  // Comes last in the routine, since it may switch off the very object the routine runs on.
  gameObject().SetActive(gm.soldierName == Parent());
}

void solEtext::RemapReferences(const engine::ReferenceMap& map) {
  (void)map;
}

}  // namespace game
