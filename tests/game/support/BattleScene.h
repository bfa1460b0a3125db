#pragma once

#include <gtest/gtest.h>

#include "tests/game/support/GameWorld.h"

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/timer.h"
#include "game/localization/LocalizationManager.h"
#include "game/monsters/castle.h"
#include "game/monsters/effectDel.h"
#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game::testing {

// A battle scene built in code around the real managers, with a small level table and plain
// templates: enough to run the day cycle without pictures or physics. Content (the starting
// record and the language files) comes from the repository's content folder.
class BattleScene : public GameWorld {
 protected:
  // Rows of the level table: every row holds "1_goblin" and "4_wolf"; boss rows end with
  // "3_goblinKing".
  static level Table(int rows) {
    level table;
    for (int r = 0; r < rows; ++r) {
      levelItem item{"day " + std::to_string(r + 1), {"1_goblin", "4_wolf"}};
      if ((r + 1) % 5 == 0) item.monsterList.push_back("3_goblinKing");
      table.levelItems.push_back(item);
    }
    return table;
  }

  // Builds and loads the scene; `adjust` may change the record before anything starts.
  void Load(int rows = 100) {
    world.RegisterScene("varlan", [this, rows](engine::World& w) {
      auto& goblin = w.CreateTemplate("1_goblin");
      goblin.AddComponent<monster>().mt = monsetrType::nomal;
      auto& wolf = w.CreateTemplate("4_wolf");
      wolf.AddComponent<monster>().mt = monsetrType::fast;
      auto& king = w.CreateTemplate("3_goblinKing");
      w.CreateObject("marker", &king);
      king.AddComponent<bossmonster>().mt = monsetrType::nomalBoss;
      auto& golemKing = w.CreateTemplate("12_golemKing");
      w.CreateObject("marker", &golemKing);
      golemKing.AddComponent<bossmonster>().mt = monsetrType::golemBoss;

      auto& managers = w.CreateObject("GameManager");
      managers.AddComponent<eventManger>();
      managers.AddComponent<CurrentInfo>();
      gm = &managers.AddComponent<gameManger>();
      managers.AddComponent<LocalizationManager>();
      clockObject = &w.CreateObject("Timer").AddComponent<timer>();
      gm->timer = clockObject;
      spawner = &w.CreateObject("Spawner").AddComponent<spawnManger>();
      spawner->transform().SetPosition({9.0f, 0.0f});
      spawner->_levelitems = Table(rows);
      spawner->_timer = clockObject;
      for (std::size_t i = 0; i < spawnManger::kEffectCount; ++i) {
        auto& effect = w.CreateTemplate("effect" + std::to_string(i));
        effect.AddComponent<effectDel>().coolTime = 1.0f;
        spawner->effectPrefabs[i] = &effect;
      }
      fort = &w.CreateObject("Castle").AddComponent<castle>();
      gm->_castle = fort;
      auto& banner = w.CreateObject("DayBanner", nullptr, false);
      gm->dayObj = &banner;
      if (extra) extra(w);
    });
    world.LoadSceneNow("varlan");
    Frames(1);  // every start-up handler has run
  }

  SaveData& record() { return gm->saveInfo->data; }
  std::size_t LiveMonsters() { return spawner->LiveMonsters(); }

  gameManger* gm = nullptr;
  timer* clockObject = nullptr;
  spawnManger* spawner = nullptr;
  castle* fort = nullptr;
  // Objects a test adds to the scene, built after the others.
  std::function<void(engine::World&)> extra;
};

}  // namespace game::testing
