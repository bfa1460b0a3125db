/*
 * Feeds the running battle's values into the world's live figures. AddBattleFigures looks up each
 * source object once and registers a callback for it under a section name; the callback reads the
 * fields when it is called, so the values are those of that moment. A source that is not found
 * adds no section. The callbacks keep plain pointers to the objects they were registered with, so
 * they must not run after those objects are gone.
 */
#include "game/scene/LiveDump.h"

#include <nlohmann/json.hpp>

#include "game/defenders/pet.h"
#include "game/defenders/playerSoldier.h"
#include "game/defenders/soldierCool.h"
#include "game/flow/gameManger.h"
#include "game/flow/timer.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/Texts.h"
#include "game/monsters/castle.h"
#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

using nlohmann::ordered_json;

namespace {

ordered_json EffectNames(const spawnManger& spawner) {
  // Started as an explicit array, so that no effects give [] and not null.
  ordered_json names = ordered_json::array();
  // Empty handles are skipped, so the result can be shorter than effectObjList.
  for (const auto& e : spawner.effectObjList)
    if (e) names.push_back(e->name());
  return names;
}

// The shown child of an equipment holder, or none.
engine::GameObject* Shown(const engine::Handle<engine::GameObject>& holder) {
  if (!holder) return nullptr;
  // The first active child wins; if several are active, the later ones do not appear in the dump.
  for (std::size_t i = 0; i < holder->ChildCount(); ++i)
    if (holder->Child(i).activeSelf()) return &holder->Child(i);
  return nullptr;
}

ordered_json PetFigures(engine::GameObject* shown) {
  const pet* p = shown ? shown->GetComponent<pet>() : nullptr;
  // Covers both an empty holder and a child without a pet component. Either one gives a JSON null.
  if (!p) return nullptr;
  // A braced list of pairs that begin with strings becomes a JSON object, and ordered_json keeps
  // the keys in the order written here.
  return {{"name", shown->name()},
          {"petDamage", p->petDamage},
          {"attackStart", p->attackStart},
          {"walNum", p->walNum},
          {"x", shown->transform().Position().x}};
}

// The equipped soldier with its skill state, and the two equipped pets.
void AddCompanionFigures(engine::World& world) {
  gameManger* gm = world.FindObjectOfType<gameManger>();
  if (!gm) return;
  world.liveFigures().Add(*gm, "companions", [gm](ordered_json& out) {
    // Stays null when no soldier is shown, which tells "none equipped" apart from a soldier whose
    // skill is off.
    ordered_json soldier = nullptr;
    if (engine::GameObject* shown = Shown(gm->soldierObj)) {
      const playerSoldier* s = shown->GetComponent<playerSoldier>();
      const soldierCool* cool = shown->GetComponentInChildren<soldierCool>();
      // The name needs only the shown object. Without a playerSoldier the skill reads false, and
      // without a soldierCool among its children the cooldown reads 0.
      soldier = {{"name", shown->name()},
                 {"skillOn", s && s->skillOn},
                 {"cooldown", cool ? cool->fillAmount() : 0.0f}};
    }
    out = {{"soldier", std::move(soldier)},
           {"petGround", PetFigures(Shown(gm->petGroundObj))},
           {"petSky", PetFigures(Shown(gm->petSkyObj))}};
  });
}

}  // namespace

// Call this once the battle's objects exist: the lookups happen here and are not repeated, so an
// object made later gets no section.
void AddBattleFigures(engine::World& world) {
  engine::LiveFigures& figures = world.liveFigures();
  if (gameManger* gm = world.FindObjectOfType<gameManger>()) {
    figures.Add(*gm, "game", [gm](ordered_json& out) {
      // "savedDay" falls back to 0 without a saveInfo, while "Day" is the manager's own field, so
      // the two can differ.
      out = {{"Day", gm->Day},
             {"savedDay", gm->saveInfo ? gm->saveInfo->data.Day() : 0},
             {"stageType", static_cast<int>(gm->_stageType)},
             {"gameStart", gm->gameStart},
             {"coinGameOver", gm->coinGameOver},
             {"castleHealth", gm->castleHealth}};
    });
  }
  if (timer* clock = world.FindObjectOfType<timer>()) {
    figures.Add(*clock, "clock", [clock](ordered_json& out) {
      out = {{"myTimer", clock->myTimer},
             {"_myTimer", clock->_myTimer},
             {"bar", clock->BarValue()},
             {"stageClear", clock->stageClear}};
    });
  }
  if (castle* fort = world.FindObjectOfType<castle>()) {
    figures.Add(*fort, "castle", [fort](ordered_json& out) {
      // The maximum comes from the shared gameManger instance and not from the castle. It reads 0
      // while there is no instance.
      out = {{"cHp", fort->cHp},
             {"maximum", gameManger::instance ? gameManger::instance->castleHealth : 0.0f},
             {"gameOver", fort->gameOver}};
    });
  }
  if (spawnManger* spawner = world.FindObjectOfType<spawnManger>()) {
    figures.Add(*spawner, "spawner", [spawner](ordered_json& out) {
      ordered_json monsters = ordered_json::array();
      for (const auto& m : spawner->spawnObjList) {
        // An emptied handle can still sit in spawnObjList, so the dumped list may be shorter than
        // the spawner's.
        if (!m) continue;
        // An object without a monster component is still listed by name and position, with an
        // empty type and zero health.
        const monster* unit = m->GetComponent<monster>();
        monsters.push_back({{"name", m->name()},
                            {"type", unit ? std::string(MonsterTypeName(unit->mt)) : ""},
                            {"x", m->transform().Position().x},
                            {"Mhp", unit ? unit->Mhp : 0.0f},
                            {"MhpStart", unit ? unit->MhpStart : 0.0f}});
      }
      out = {{"growCount", spawner->growCount},
             {"spawnOff", spawner->spawnOff},
             {"monsters", std::move(monsters)},
             {"effects", spawner->LiveEffects()},
             {"effectNames", EffectNames(*spawner)}};
    });
  }
  AddCompanionFigures(world);
  if (LocalizationManager* texts = world.FindObjectOfType<LocalizationManager>()) {
    // The language code is read through the world, which is captured by reference and has to
    // outlive this callback.
    figures.Add(*texts, "language", [texts, &world](ordered_json& out) {
      out = {{"code", Language(world)}, {"ready", texts->isReady}};
    });
  }
}

}  // namespace game
