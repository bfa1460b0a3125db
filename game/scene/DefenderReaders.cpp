/*
 * Registers the prefab readers for the finder, the knight, his attack button and the archer, then
 * brings in the companion and equipment readers, so one call covers the defenders and what belongs
 * to them. The knight and the archer make sure of their finder before their own component is
 * added.
 */
#include "game/scene/DefenderReaders.h"

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Toggle.h"
#include "game/defenders/attackButton.h"
#include "game/defenders/autoTarget.h"
#include "game/defenders/player.h"
#include "game/defenders/playerThoms.h"
#include "game/scene/CompanionReaders.h"
#include "game/scene/QuestReaders.h"
#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;
using readers::ComponentRef;
using readers::ObjectRef;

namespace {

// Every defender searches with the shared finder; it is added when the content does not list
// it first.
void NeedFinder(engine::GameObject& o) {
  if (!o.GetComponent<autoTarget>()) o.AddComponent<autoTarget>();
}

}  // namespace

void RegisterDefenderReaders(PrefabBuilder& b) {
  // Goes through NeedFinder as well, so a finder listed after a defender on the same object does
  // not add a second one.
  b.Register("autoTarget", [](engine::GameObject& o, const json&, Context&) { NeedFinder(o); });
  b.Register("player", [](engine::GameObject& o, const json& s, Context& c) {
    NeedFinder(o);
    auto& knight = o.AddComponent<player>();
    ObjectRef(c, s, "SkillCollider", knight.SkillCollider);
    ComponentRef(c, s, "WeaponCollider", knight.WeaponCollider, "box collider");
    // Slot 0 holds the object for auto mode on and slot 1 the one for off; the order is fixed
    // here.
    ObjectRef(c, s, "autoButtonOn", knight.autoButton[0]);
    ObjectRef(c, s, "autoButtonOff", knight.autoButton[1]);
    ComponentRef(c, s, "autoToggle", knight.autoToggle, "toggle");
  });
  b.Register("attackButton", [](engine::GameObject& o, const json& s, Context& c) {
    // The key is required because the button has no knight to swing without it; the other
    // references here are not checked for presence.
    if (!s.contains("player")) c.Fail("\"player\" must name the knight the button swings");
    ComponentRef(c, s, "player", o.AddComponent<attackButton>().knight, "knight (player)");
  });
  b.Register("playerThoms", [](engine::GameObject& o, const json& s, Context& c) {
    NeedFinder(o);
    auto& archer = o.AddComponent<playerThoms>();
    archer.bowfirelate = c.Float(s, "bowfirelate", archer.bowfirelate);
    ObjectRef(c, s, "door", archer.door);
  });
  RegisterCompanionReaders(b);
  RegisterEquipReaders(b);
}

}  // namespace game
