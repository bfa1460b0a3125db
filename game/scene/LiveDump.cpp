#include "game/scene/LiveDump.h"

#include <nlohmann/json.hpp>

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

void AddBattleFigures(engine::World& world) {
  engine::LiveFigures& figures = world.liveFigures();
  if (gameManger* gm = world.FindObjectOfType<gameManger>()) {
    figures.Add(*gm, "game", [gm](ordered_json& out) {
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
      out = {{"cHp", fort->cHp},
             {"maximum", gameManger::instance ? gameManger::instance->castleHealth : 0.0f},
             {"gameOver", fort->gameOver}};
    });
  }
  if (spawnManger* spawner = world.FindObjectOfType<spawnManger>()) {
    figures.Add(*spawner, "spawner", [spawner](ordered_json& out) {
      ordered_json monsters = ordered_json::array();
      for (const auto& m : spawner->spawnObjList) {
        if (!m) continue;
        const monster* unit = m->GetComponent<monster>();
        monsters.push_back({{"name", m->name()},
                            {"type", unit ? std::string(MonsterTypeName(unit->mt)) : ""},
                            {"x", m->transform().Position().x},
                            {"Mhp", unit ? unit->Mhp : 0.0f}});
      }
      out = {{"growCount", spawner->growCount},
             {"spawnOff", spawner->spawnOff},
             {"monsters", std::move(monsters)},
             {"effects", spawner->LiveEffects()}};
    });
  }
  if (LocalizationManager* texts = world.FindObjectOfType<LocalizationManager>()) {
    figures.Add(*texts, "language", [texts, &world](ordered_json& out) {
      out = {{"code", Language(world)}, {"ready", texts->isReady}};
    });
  }
}

}  // namespace game
