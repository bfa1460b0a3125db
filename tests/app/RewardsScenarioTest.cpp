#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Culture.h"
#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"
#include "tests/app/HeadlessRun.h"

namespace {

using nlohmann::json;

// What the game pays, played through the interface: every kill's coin, quest claims however
// fast they come or however soon the game quits, and a dungeon's result against the wallet.
class RewardsScenario : public castle::testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    options.clock = engine::LocalDateTime::FromFields(2026, 12, 23, 10, 0, 0);
    options.seed = 7;
  }
  std::string DumpAt(double at, const std::string& name) {
    return std::to_string(at) + " dump " + At(name) + "\n";
  }
  void Fresh() {
    std::filesystem::remove_all(dir / "data");
    std::filesystem::remove_all(dir / "content");
  }
  int SavedJewels() {
    engine::Log quiet;
    const auto saved = game::SaveSystem::LoadGame(dir / "data" / "currentinfo.dat", quiet);
    return saved ? saved->_jj : -1;
  }
};

// Day 21 with heroes that clear it, the kill quest counting every kill.
void DayTwentyOne(json& record, bool companions) {
  record["_day"] = 21;
  record["level"][0] = 40;
  record["level"][1] = 40;
  record["level"][2] = 80;
  record["nowAchieve"] = json::array({0, 4});
  record["AchieveDone"][5] = true;
  if (!companions) return;
  record["soldierName"] = "soldier7";
  record["soldierBuy"][7] = true;
  record["soldierLevel"][7] = 30;
  record["petDownName"] = "petg0";
  record["petDown_Buy"][0] = true;
  record["petDown_Level"][0] = 10;
  record["petUpName"] = "pets6";
  record["petUp_Buy"][6] = true;
  record["petUp_Level"][6] = 30;
}

TEST_F(RewardsScenario, EveryKillOfDayTwentyOnePaysItsCoinWithOrWithoutCompanions) {
  for (bool companions : {false, true}) {
    SCOPED_TRACE(companions ? "a soldier and two pets" : "the heroes alone");
    Fresh();
    UseStartRecord([companions](json& record) { DayTwentyOne(record, companions); });
    // The day runs from 2 s; its clear comes at about 91 s and moves the day on 0.5 s later.
    ASSERT_EQ(Play(100, "0.5 click Canvas/StartPanel\n1 toggle Canvas/AutoAttack on\n" +
                            DumpAt(10, "during.json") + DumpAt(91.2, "cleared.json")),
              0)
        << err.str();
    const float perCoin = Dump("during.json")["live"]["buffs"]["goldPerCoin"];
    const json cleared = Dump("cleared.json");
    ASSERT_EQ(cleared["live"]["game"]["Day"], 21);
    ASSERT_TRUE(cleared["live"]["look"]["dayClearShown"]);
    const json end = Dump("end.json");
    ASSERT_EQ(end["live"]["game"]["Day"], 22) << "the day was won";
    const int kills = end["record"]["AchievePoint"][0];
    EXPECT_GT(kills, 50);
    EXPECT_EQ(cleared["record"]["AchievePoint"][0], kills) << "the clear was the last kill";
    // Also the coins of the kills at the clear, landing on the next day, pay day 21's rate.
    EXPECT_DOUBLE_EQ(end["record"]["_jc"].get<double>(), kills * static_cast<double>(perCoin));
    EXPECT_DOUBLE_EQ(cleared["live"]["look"]["dayGold"].get<double>(),
                     kills * static_cast<double>(perCoin))
        << "the notice counts the same gold";
  }
}

TEST_F(RewardsScenario, QuickClaimsAndAClaimRightBeforeAQuitArePaidAndSavedInFull) {
  // Every quest is claimable the moment it is drawn; the first pays 300 jewels.
  auto everyQuestDone = [](json& record) {
    record["nowAchieve"] = json::array({2, 2});
    record["AchieveDone"][5] = true;
    for (auto& points : record["AchievePoint"])
      points = 1000;
  };
  UseStartRecord(everyQuestDone);
  ASSERT_EQ(
      Play(3,
           "1 click Canvas/QuestButton\n"
           "1.2 click Canvas/QuestButton/QuestBox/Claim\n" +
               DumpAt(1.25, "between.json") + "1.3 click Canvas/QuestButton/QuestBox/Claim\n"),
      0)
      << err.str();
  const json between = Dump("between.json");
  ASSERT_TRUE(between["live"]["quest"]["claimable"]);
  const int second = 100 * between["live"]["quest"]["level"].get<int>() + 100;
  const json end = Dump("end.json");
  EXPECT_EQ(end["record"]["_jj"], 300 + 300 + second);
  EXPECT_EQ(end["live"]["wallet"]["totaljj"], 300 + 300 + second);
  EXPECT_EQ(SavedJewels(), 300 + 300 + second);

  Fresh();
  UseStartRecord(everyQuestDone);
  ASSERT_EQ(Play(3,
                 "1 click Canvas/QuestButton\n"
                 "1.2 click Canvas/QuestButton/QuestBox/Claim\n"
                 "1.3 quit\n"),
            0)
      << err.str();
  EXPECT_EQ(SavedJewels(), 600) << "the quit 0.1 s after the claim keeps its jewels";
}

TEST_F(RewardsScenario, ADungeonEnteredFromTheStartScreenShowsWhatItPaidTheWallet) {
  UseContentCopy([](const std::filesystem::path& content) {
    json settings = Read(content / "settings.json");
    settings["gameManger"]["myTimer"] = 30;
    Write(content / "settings.json", settings);
    json record = Read(content / "start_record.json");
    record["_day"] = 3;
    record["_js"] = 20;
    record["level"][98] = 2;
    Write(content / "start_record.json", record);
  });
  // Entered without starting the day: the run starts at 2 s, its clock runs from 3.5 s to
  // 33.5 s and the result opens at 35.5 s.
  ASSERT_EQ(Play(40,
                 "0.8 click Canvas/DungeonButton\n"
                 "1 click Overlay/Dungeon/DungeonPanel/Gold\n" +
                     DumpAt(10, "running.json") + DumpAt(39.5, "result.json")),
            0)
      << err.str();
  const json running = Dump("running.json");
  EXPECT_FALSE(running["live"]["look"]["startShown"]) << "the start screen closed on entry";
  EXPECT_EQ(running["live"]["dungeon"]["stageType"], 1);
  const json result = Dump("result.json");
  ASSERT_TRUE(result["live"]["dungeon"]["resultOpen"]);
  const double gained = result["record"]["_jc"];
  EXPECT_GT(gained, 0.0);
  EXPECT_DOUBLE_EQ(result["live"]["dungeon"]["duengonGold"].get<double>(), gained);
  EXPECT_EQ(result["live"]["dungeon"]["resultText"],
            engine::FormatNumber(gained, "N0", "English") + " gold earned");
}

}  // namespace
