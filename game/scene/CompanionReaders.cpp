/*
 * Registers, under their type names, the callbacks that turn a scene's JSON entries into soldiers,
 * pets and projectiles. A callback adds its component to the object and then fills the fields from
 * the JSON, for numbers passing the field's present value as the fallback, so an absent key keeps
 * the C++ default. Links to other objects go through ObjectRef and ComponentRef. A value that
 * breaks a rule goes to Context::Fail, and the code after such a check counts on Fail not
 * returning. For projectiles the order of components on the object matters, because their lifetime
 * check looks at what has been added so far.
 */
#include "game/scene/CompanionReaders.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/common/WorldBar.h"
#include "game/defenders/LightningBall.h"
#include "game/defenders/LightningBall_child.h"
#include "game/defenders/autoTarget.h"
#include "game/defenders/effectFlight.h"
#include "game/defenders/frostRain.h"
#include "game/defenders/lightningOff.h"
#include "game/defenders/meteo.h"
#include "game/defenders/pet.h"
#include "game/defenders/pet_01_skillCollider.h"
#include "game/defenders/playerSoldier.h"
#include "game/defenders/soldierBombSkill.h"
#include "game/defenders/soldierCool.h"
#include "game/monsters/effectDel.h"
#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;
using readers::ComponentRef;
using readers::ObjectRef;

namespace {

// A projectile that missed everything must still leave the spawner's list in the end.
void NeedLifetime(const engine::GameObject& o, Context& c) {
  // GetComponent finds only what is already on the object, which is why an effectDel further down
  // the list does not count. The test is written as !(coolTime > 0) so that NaN fails along with
  // zero and negative times.
  const effectDel* life = o.GetComponent<effectDel>();
  if (!life || !(life->coolTime > 0.0f))
    c.Fail("a projectile needs an effectDel with a positive coolTime listed before it");
}

// Serves projectiles without settings of their own: the JSON entry is ignored, and T is fixed at
// compile time, so the callback needs no captures.
template <class T>
void RegisterProjectile(PrefabBuilder& b, const char* type) {
  b.Register(type, [](engine::GameObject& o, const json&, Context& c) {
    NeedLifetime(o, c);
    o.AddComponent<T>();
  });
}

void RegisterSoldier(PrefabBuilder& b) {
  b.Register("playerSoldier", [](engine::GameObject& o, const json& s, Context& c) {
    // An autoTarget listed earlier is kept, with whatever settings it was given. Otherwise one is
    // added here, ahead of the soldier.
    if (!o.GetComponent<autoTarget>()) o.AddComponent<autoTarget>();
    auto& soldier = o.AddComponent<playerSoldier>();
    const std::string attack = c.String(s, "_attackType", "fireball");
    const auto a = AttackTypeFromName(attack);
    if (!a) c.Fail("\"_attackType\": unknown attack type \"" + attack + "\"");
    const std::string skill = c.String(s, "_skillType", "none");
    const auto k = SkillTypeFromName(skill);
    if (!k) c.Fail("\"_skillType\": unknown skill type \"" + skill + "\"");
    // Both lookups were checked above, so these dereferences rely on Fail having ended the
    // callback for an unknown name.
    soldier._attackType = *a;
    soldier._skillType = *k;
    ObjectRef(c, s, "door", soldier.door);
  });
  b.Register("soldierCool", [](engine::GameObject& o, const json& s, Context& c) {
    auto& cool = o.AddComponent<soldierCool>();
    cool.coolTime = c.Float(s, "coolTime", cool.coolTime);
    if (cool.coolTime < 0.0f) c.Fail("\"coolTime\" must not be negative");
    // The second field must follow the first: with "coolTime": 8 both become 8, whereas without
    // this line _cooltime would keep its class default.
    cool._cooltime = cool.coolTime;
    ComponentRef(c, s, "playerSol", cool.playerSol, "playerSoldier");
    ComponentRef(c, s, "image", cool.image, "image");
    ComponentRef(c, s, "bar", cool.bar, "WorldBar");
  });
}

void RegisterPet(PrefabBuilder& b) {
  b.Register("pet", [](engine::GameObject& o, const json& s, Context& c) {
    auto& p = o.AddComponent<pet>();
    const std::string type = c.String(s, "petType", "pug");
    const auto t = PetTypeFromName(type);
    if (!t) c.Fail("\"petType\": unknown pet type \"" + type + "\"");
    p.petType = *t;
    p.petSpeed = c.Float(s, "petSpeed", p.petSpeed);
    if (p.petSpeed < 0.0f) c.Fail("\"petSpeed\" must not be negative");
    // Copied after the JSON value is read and checked, so both speeds start out equal.
    p._petSpeed = p.petSpeed;
    p.basicDamage = c.Float(s, "basicDamage", p.basicDamage);
    p.upDamage = c.Float(s, "upDamage", p.upDamage);
    ObjectRef(c, s, "fireSpray", p.fireSpray);
    // This tests just that the key is present; resolving the name is left to ObjectRef. Other pet
    // types may leave it out.
    if (p.petType == _petType::dragon && !s.contains("fireSpray"))
      c.Fail("a dragon needs its \"fireSpray\"");
  });
  b.Register("pet_01_skillCollider", [](engine::GameObject& o, const json& s, Context& c) {
    ObjectRef(c, s, "capsule", o.AddComponent<pet_01_skillCollider>().capsule);
  });
}

// Matching is exact, so "Target" fails where "target" passes, and an absent key means none. No
// return follows the last check, so Fail must not come back.
effectFlight::Ending ReadEnding(const json& s, Context& c) {
  const std::string end = c.String(s, "removeOn", "none");
  if (end == "none") return effectFlight::Ending::none;
  if (end == "target") return effectFlight::Ending::target;
  if (end == "monster") return effectFlight::Ending::monster;
  c.Fail("\"removeOn\" must be none, target or monster, not \"" + end + "\"");
}

void RegisterFlights(PrefabBuilder& b) {
  b.Register("LightningBall", [](engine::GameObject& o, const json& s, Context& c) {
    NeedLifetime(o, c);
    auto& ball = o.AddComponent<LightningBall>();
    ball.speed = c.Float(s, "speed", ball.speed);
    // Zero would leave the ball without motion, so it is refused too, as is NaN.
    if (!(ball.speed > 0.0f)) c.Fail("\"speed\" must be positive");
  });
  RegisterProjectile<LightningBall_child>(b, "LightningBall_child");
  RegisterProjectile<frostRain>(b, "frostRain");
  RegisterProjectile<meteo>(b, "meteo");
  RegisterProjectile<soldierBombSkill>(b, "soldierBombSkill");
  b.Register("lightningOff", [](engine::GameObject& o, const json& s, Context& c) {
    ComponentRef(c, s, "colOff", o.AddComponent<lightningOff>().colOff, "collider");
  });
  b.Register("effectFlight", [](engine::GameObject& o, const json& s, Context& c) {
    // The lifetime is required whatever "removeOn" says, since a flight may never meet the ending
    // it names.
    NeedLifetime(o, c);
    auto& f = o.AddComponent<effectFlight>();
    f.velocity = c.Vector(s, "velocity", f.velocity);
    f.flightTime = c.Float(s, "flightTime", f.flightTime);
    // Zero passes here, unlike the ball's speed above.
    if (f.flightTime < 0.0f) c.Fail("\"flightTime\" must not be negative");
    f.aimOffset = c.Vector(s, "aimOffset", f.aimOffset);
    f.gravity = c.Float(s, "gravity", f.gravity);
    f.spin = c.Float(s, "spin", f.spin);
    f.faceFlight = c.Bool(s, "faceFlight", f.faceFlight);
    f.removeOn = ReadEnding(s, c);
    f.removeOnGround = c.Bool(s, "removeOnGround", f.removeOnGround);
  });
}

}  // namespace

void RegisterCompanionReaders(PrefabBuilder& b) {
  RegisterSoldier(b);
  RegisterPet(b);
  RegisterFlights(b);
}

}  // namespace game
