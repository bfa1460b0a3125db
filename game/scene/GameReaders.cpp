/*
 * Builds the battle's and start screen's own components from JSON: the managers, the monsters and
 * their spawner, the castle, the arcing projectiles and the start panels. RegisterGameReaders
 * fills a PrefabBuilder with one reader per type name, and the builder runs them later as it meets
 * those names. A reader adds its component, overrides the initial values with the settings,
 * rejects bad ones through Fail and leaves links to other objects to the Context. The spawner's
 * reader also loads the level table and looks its names up among the world's templates, so the
 * templates must be built before the scene's objects.
 */
#include "game/scene/GameReaders.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/defenders/monsterMagic.h"
#include "game/defenders/thomasBow.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/timer.h"
#include "game/localization/LocalizationManager.h"
#include "game/monsters/castle.h"
#include "game/monsters/damageText.h"
#include "game/monsters/effectDel.h"
#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"
#include "game/presentation/StartControl.h"
#include "game/presentation/panelSwitch.h"
#include "game/presentation/timedHide.h"

#include "game/scene/FlowReaders.h"
#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;

namespace {

using readers::ComponentRef;
using readers::ComponentRefAs;
using readers::ObjectRef;

// Takes the base type so that monster and bossmonster share one set of settings.
void ReadMonster(monster& m, const json& s, Context& c) {
  // A monster without "mt" gets the name "nomal", which goes through the same lookup as a written
  // one, so that spelling must stay known to MonsterTypeFromName.
  const std::string type = c.String(s, "mt", "nomal");
  const auto mt = MonsterTypeFromName(type);
  // The dereference below relies on Fail not returning; the other checks here count on that too.
  if (!mt) c.Fail("\"mt\": unknown monster type \"" + type + "\"");
  m.mt = *mt;
  m.stunPos = c.Float(s, "stunPos", m.stunPos);
  m.bowfirelate = c.Float(s, "bowfirelate", m.bowfirelate);
  m.throwType = c.Bool(s, "throwType", m.throwType);
  m.throwIdleType = c.Bool(s, "throwIdleType", m.throwIdleType);
  ObjectRef(c, s, "healthBar", m.healthBar);
  // Runs once for a listed part and may do so after ReadMonster has returned, so it captures the
  // monster itself, not a local.
  c.References(s, "parts", [&m](engine::GameObject& part) -> std::string {
    m.parts.emplace_back(&part);
    return "";
  });
}

// Every name is a monster template, and the last of a boss row (days 5, 10, ...) a boss.
void CheckLevelTemplates(const level& table, const std::string& file, Context& c) {
  const auto& rows = table.levelItems;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Rows count from 0 and days from 1, so the message gives both: row 4 is day 5.
    const std::string row =
        file + " row " + std::to_string(r) + " (day " + std::to_string(r + 1) + ")";
    for (const auto& name : rows[r].monsterList) {
      if (!c.world().FindTemplate(name))
        c.Fail(row + " names the monster \"" + name + "\", which is no template");
    }
    // back() needs a row with at least one name; the table must already guarantee that when it
    // arrives here.
    const std::string& last = rows[r].monsterList.back();
    // For r = 4, (4 + 1) % 5 is 0 and the last name must be a boss; for r = 3 the remainder is 4
    // and the row is skipped. FindTemplate can be dereferenced because the loop above has already
    // failed on an unknown name.
    if ((r + 1) % 5 == 0 && !c.world().FindTemplate(last)->GetComponent<bossmonster>())
      c.Fail(row + " is a boss row, but its last monster \"" + last + "\" is no boss");
  }
}

// The day's managers: the event hub, the save owner, the game controller and its clock.
void RegisterManagers(PrefabBuilder& b) {
  b.Register("eventManger",
             [](engine::GameObject& o, const json&, Context&) { o.AddComponent<eventManger>(); });
  b.Register("CurrentInfo",
             [](engine::GameObject& o, const json&, Context&) { o.AddComponent<CurrentInfo>(); });
  b.Register("gameManger", [](engine::GameObject& o, const json& s, Context& c) {
    auto& gm = o.AddComponent<gameManger>();
    gm.myTimer = c.Float(s, "myTimer", gm.myTimer);
    // Zero is refused along with negative lengths; a day left without the setting keeps the
    // component's initial value, which is checked too.
    if (gm.myTimer <= 0.0f) c.Fail("\"myTimer\" (the day's length in seconds) must be positive");
    ComponentRef(c, s, "timer", gm.timer, "stage clock (timer)");
    ComponentRef(c, s, "_castle", gm._castle, "castle");
    ObjectRef(c, s, "dayObj", gm.dayObj);
    ObjectRef(c, s, "thomas", gm.thomas);
    ObjectRef(c, s, "soldierObj", gm.soldierObj);
    ObjectRef(c, s, "petGroundObj", gm.petGroundObj);
    ObjectRef(c, s, "petSkyObj", gm.petSkyObj);
    ObjectRef(c, s, "coinTarget", gm.coinTarget);
    ObjectRef(c, s, "relictarget", gm.relictarget);
    ObjectRef(c, s, "clovertarget", gm.clovertarget);
    // Slot 0 holds the "on" object and slot 1 the "off" one; code using skillAutoButton depends on
    // this order.
    ObjectRef(c, s, "skillAutoOn", gm.skillAutoButton[0]);
    ObjectRef(c, s, "skillAutoOff", gm.skillAutoButton[1]);
    // The buff, box and dungeon links come from the same settings object, so their keys share one
    // namespace with those above.
    ReadBuffAndDungeonLinks(gm, s, c);
  });
  b.Register("timer", [](engine::GameObject& o, const json& s, Context& c) {
    auto& t = o.AddComponent<timer>();
    ObjectRef(c, s, "timerBar", t.timerBar);
  });
}

// The releases of the day: timing, the level table and the effect templates by number.
void ReadSpawnManger(engine::GameObject& o, const json& s, Context& c) {
  auto& sp = o.AddComponent<spawnManger>();
  sp.spawnTime = c.Float(s, "spawnTime", sp.spawnTime);
  if (sp.spawnTime <= 0.0f) c.Fail("\"spawnTime\" (seconds between releases) must be positive");
  sp.thomasSkill01 = c.String(s, "thomasSkill01", "");
  sp.thomasSkill02 = c.String(s, "thomasSkill02", "");
  ComponentRef(c, s, "_timer", sp._timer, "stage clock (timer)");
  // The file name is itself a setting, so a scene can use another table; it is also passed on to
  // name the file in error messages.
  const std::string levels = c.String(s, "levels", "levels.json");
  const auto text = c.world().content().Read(levels);
  if (!text) c.Fail("cannot read the level table \"" + levels + "\"");
  sp._levelitems = level::Parse(*text, levels);
  // Checking the whole table now makes a wrong monster name stop the build instead of surfacing on
  // the day that needs it.
  CheckLevelTemplates(sp._levelitems, levels, c);
  // An effect's number is its place in this list, so a list that is short or long by one is
  // refused. The end test comes first because the later ones dereference the iterator. The message
  // spells out 38 and 37 and must change together with kEffectCount.
  const auto it = s.find("effectPrefabs");
  if (it == s.end() || !it->is_array() || it->size() != spawnManger::kEffectCount)
    c.Fail("\"effectPrefabs\" must list the 38 effect templates by name, 0 to 37");
  for (std::size_t i = 0; i < spawnManger::kEffectCount; ++i) {
    const json& name = (*it)[i];
    // An entry that is not a string becomes null and fails just like an unknown name, without get
    // throwing a JSON type error.
    engine::GameObject* t =
        name.is_string() ? c.world().FindTemplate(name.get<std::string>()) : nullptr;
    if (!t) c.Fail("\"effectPrefabs\" entry " + std::to_string(i) + " is no effect template");
    sp.effectPrefabs[i] = t;
  }
}

// The monsters, their effects and damage numbers, and the castle they walk to.
void RegisterMonsters(PrefabBuilder& b) {
  b.Register("spawnManger", ReadSpawnManger);
  b.Register("monster", [](engine::GameObject& o, const json& s, Context& c) {
    ReadMonster(o.AddComponent<monster>(), s, c);
  });
  // Reads the same settings as "monster"; what sets a boss apart is the component type, which
  // CheckLevelTemplates looks for on boss rows.
  b.Register("bossmonster", [](engine::GameObject& o, const json& s, Context& c) {
    ReadMonster(o.AddComponent<bossmonster>(), s, c);
  });
  b.Register("effectDel", [](engine::GameObject& o, const json& s, Context& c) {
    auto& e = o.AddComponent<effectDel>();
    // Both numbers are taken as written, with no range check; settings left out keep the
    // component's initial values.
    e.coolTime = c.Float(s, "coolTime", e.coolTime);
    e.monsterDamage = c.Float(s, "monsterDamage", e.monsterDamage);
  });
  b.Register("damageText", [](engine::GameObject& o, const json& s, Context& c) {
    ObjectRef(c, s, "damagetext", o.AddComponent<damageText>().damagetext);
  });
  b.Register("castle", [](engine::GameObject& o, const json& s, Context& c) {
    auto& k = o.AddComponent<castle>();
    ComponentRef(c, s, "doorAni", k.doorAni, "animator");
    ComponentRef(c, s, "castleAni", k.castleAni, "animator");
    ComponentRef(c, s, "flagBarAni", k.flagBarAni, "animator");
    ObjectRef(c, s, "healthBar", k.healthBar);
    ObjectRef(c, s, "healthText", k.healthText);
    // These two links ask for a concrete collider class, while "doorCollider" below is described
    // just as a collider.
    ComponentRefAs<engine::BoxCollider2D>(c, s, "boxCollider", k.boxCollider, "box collider");
    ComponentRefAs<engine::CircleCollider2D>(c, s, "circleCollider", k.circleCollider,
                                             "circle collider");
    ComponentRef(c, s, "doorCollider", k.doorCollider, "collider");
  });
}

// What flies the arrow's arc: the heroes' arrows and the monsters' magic.
void RegisterArcs(PrefabBuilder& b) {
  // monsterMagic passes as a thomasBow here, so both types read the same three settings. The
  // lambdas below copy `arc`, since they run after this function and its locals are gone.
  auto arc = [](thomasBow& bow, const json& s, Context& c) {
    bow.journeyTime = c.Float(s, "journeyTime", bow.journeyTime);
    bow.curveNum = c.Int(s, "curveNum", bow.curveNum);
    bow.rotateNum = c.Float(s, "rotateNum", bow.rotateNum);
  };
  b.Register("thomasBow", [arc](engine::GameObject& o, const json& s, Context& c) {
    arc(o.AddComponent<thomasBow>(), s, c);
  });
  b.Register("monsterMagic", [arc](engine::GameObject& o, const json& s, Context& c) {
    arc(o.AddComponent<monsterMagic>(), s, c);
  });
}

// The start screen: its panels, its controller and its language.
void RegisterStartScreen(PrefabBuilder& b) {
  b.Register("panelSwitch", [](engine::GameObject& o, const json& s, Context& c) {
    auto& button = o.AddComponent<panelSwitch>();
    // The panels are appended when the links resolve, so both lists may still be empty when this
    // reader returns.
    c.References(s, "show", [&button](engine::GameObject& target) -> std::string {
      button.show.emplace_back(&target);
      return "";
    });
    c.References(s, "hide", [&button](engine::GameObject& target) -> std::string {
      button.hide.emplace_back(&target);
      return "";
    });
  });
  b.Register("timedHide", [](engine::GameObject& o, const json& s, Context& c) {
    // Read and checked before the component is added; 0 is allowed, and without the setting it is
    // 2 seconds.
    const float seconds = c.Float(s, "seconds", 2.0f);
    if (seconds < 0.0f) c.Fail("\"seconds\" (how long it stays shown) must not be negative");
    o.AddComponent<timedHide>().seconds = seconds;
  });
  b.Register("StartControl",
             [](engine::GameObject& o, const json&, Context&) { o.AddComponent<StartControl>(); });
  b.Register("LocalizationManager", [](engine::GameObject& o, const json& s, Context& c) {
    auto& l = o.AddComponent<LocalizationManager>();
    ObjectRef(c, s, "langbutton", l.langbutton);
    ObjectRef(c, s, "langPannel", l.langPannel);
    // The slots are fixed by position: 0 for the title, 1 for the subtitle, 2 for the prompt.
    // Reordering them would put texts on the wrong objects.
    ObjectRef(c, s, "title", l.startText[0]);
    ObjectRef(c, s, "subtitle", l.startText[1]);
    ObjectRef(c, s, "prompt", l.startText[2]);
  });
}

}  // namespace

// Must run before a build that uses these types. The filled builder is copied for each build of
// the battle scene, so the readers registered here keep no state between builds.
void RegisterGameReaders(PrefabBuilder& b) {
  RegisterManagers(b);
  RegisterMonsters(b);
  RegisterArcs(b);
  RegisterStartScreen(b);
}

}  // namespace game
