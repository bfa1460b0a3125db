#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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
class BattleScene : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("castle-battle-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    platform = std::make_unique<engine::Platform>(dir, clock, systemLanguage);
    world.SetPlatform(platform.get());
    world.SetContent(engine::ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content"));
    world.log().SetEchoToStderr(false);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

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
    });
    world.LoadSceneNow("varlan");
    Frames(1);  // every start-up handler has run
  }

  SaveData& record() { return gm->saveInfo->data; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world.Frame(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  std::size_t LiveMonsters() { return spawner->LiveMonsters(); }

  std::filesystem::path dir;
  engine::ManualClock clock{engine::LocalDateTime::FromFields(2026, 12, 23, 10, 0, 0).value()};
  std::string systemLanguage = "English";
  std::unique_ptr<engine::Platform> platform;
  engine::World world;
  gameManger* gm = nullptr;
  timer* clockObject = nullptr;
  spawnManger* spawner = nullptr;
  castle* fort = nullptr;
};

}  // namespace game::testing
