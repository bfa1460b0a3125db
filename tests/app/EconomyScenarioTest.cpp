#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"
#include "tests/app/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The economy played through the interface only: a day won, a level bought with its gold, a day
// lost on purpose and replayed with the restart choice.
class EconomyScenario : public castle::testing::HeadlessRun {
 protected:
  // The game's content with short days, well-paid coins, heroes and castle of level 1, and a
  // second day of wolf lords only, which break the castle.
  void UseHardSecondDay() {
    UseContentCopy([](const std::filesystem::path& content) {
      json settings = Read(content / "settings.json");
      settings["gameManger"]["myTimer"] = 40;
      settings["uiManger"]["coinDrop"] = 30;
      Write(content / "settings.json", settings);
      json record = Read(content / "start_record.json");
      for (int upgrade : {0, 1, 2})
        record["level"][upgrade] = 1;
      Write(content / "start_record.json", record);
      json levels = Read(content / "levels.json");
      levels["levelItems"][1]["monsterList"] = json::array({"6_wolfLord"});
      Write(content / "levels.json", levels);
    });
  }
};

TEST_F(EconomyScenario, GoldOfDayOneBuysAKnightLevelThatSurvivesALostDayAndItsReplay) {
  UseHardSecondDay();
  // Day 1 runs from 0.5 s for 1.5 + 40 s; its clear moves the day on half a second later.
  ASSERT_EQ(Play(82,
                 "0.5 click Canvas/StartPanel\n"
                 "42.8 dump " +
                     At("cleared.json") +
                     "\n"
                     "43 click Canvas/UpgradeButton\n"
                     "43.2 click Canvas/UpgradePanel/KnightUp\n"
                     "43.4 dump " +
                     At("bought.json") +
                     "\n"
                     "43.5 click Canvas/UpgradePanel/Close\n"
                     "80 dump " +
                     At("lost.json") +
                     "\n"
                     "80.5 click Canvas/GameOverPanel/Restart\n"
                     "81 dump " +
                     At("replay.json") + "\n"),
            castle::kExitOk)
      << err.str();

  const json cleared = Read(dir / "cleared.json");
  EXPECT_EQ(cleared["record"]["_day"], 2) << "day 1 was won";
  const double earned = cleared["live"]["wallet"]["totalCoin"];
  ASSERT_GE(earned, 50.0) << "the kills of day 1 pay for the first knight level";

  const json bought = Read(dir / "bought.json");
  EXPECT_EQ(bought["record"]["level"][0], 2);
  EXPECT_EQ(bought["record"]["levelCost"][0], 80) << "level 2 times the price step of 40";
  EXPECT_DOUBLE_EQ(bought["live"]["wallet"]["totalCoin"].get<double>(), earned - 50.0);
  EXPECT_TRUE(bought["live"]["panels"]["pannelOnflag"]);

  const json lost = Read(dir / "lost.json");
  const auto& open = lost["live"]["panels"]["open"];
  EXPECT_NE(std::find(open.begin(), open.end(), "GameOverPanel"), open.end()) << open.dump();
  EXPECT_NE(std::find(open.begin(), open.end(), "Key"), open.end()) << "no step back from day 2";
  EXPECT_FALSE(lost["live"]["panels"]["pannelOnflag"]) << "the upgrade screen was closed";

  const json replay = Read(dir / "replay.json");
  EXPECT_EQ(replay["live"]["game"]["Day"], 2);
  const auto& reopened = replay["live"]["panels"]["open"];
  EXPECT_EQ(std::find(reopened.begin(), reopened.end(), "GameOverPanel"), reopened.end());

  engine::Log log;
  log.SetEchoToStderr(false);
  const auto onDisk = game::SaveSystem::LoadGame(dir / "data" / "currentinfo.dat", log);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->level[0], 2);
  EXPECT_EQ(onDisk->Day(), 2);
  // Later kills may add gold, never take it: the file holds at least what the level left.
  EXPECT_GE(onDisk->Jc(), earned - 50.0);
  EXPECT_DOUBLE_EQ(onDisk->Jc(), replay["record"]["_jc"].get<double>());
}

// The accessory's panel is never opened: its bonus counts from the first day all the same.
TEST_F(EconomyScenario, AnEquippedAccessoryRaisesTheCastleOfTheFirstDay) {
  UseStartRecord([](json& record) {
    record["accesBuy"][0] = true;
    record["accesLevel"][0] = 10;
    record["accesName"] = "acce0";
  });
  ASSERT_EQ(Play(2.5, "0.5 click Canvas/StartPanel\n"), castle::kExitOk) << err.str();
  const json end = Dump("end.json");
  // The starting castle of level 6 (600) and the accessory's 6 % at level 10.
  EXPECT_FLOAT_EQ(end["live"]["game"]["castleHealth"].get<float>(), 636.0f);
  EXPECT_FLOAT_EQ(end["live"]["castle"]["cHp"].get<float>(), 636.0f);
}

}  // namespace
