#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/HeadlessRun.h"

namespace {

using LookScenario = castle::testing::HeadlessRun;

// At x3 every frame plays three frames of the game, so the same seed plays the same day: the
// start tap lands on the same game frame (3 s in), and 96 game seconds are 32 of the run.
TEST_F(LookScenario, AtTripleSpeedADayTakesAThirdOfTheTimeAndPlaysTheSame) {
  options.seed = 21;
  ASSERT_EQ(Play(96, "3 click Canvas/StartPanel\n3.5 toggle Canvas/AutoAttack on\n"), 0)
      << err.str();
  const json normal = Dump("end.json");

  std::filesystem::remove_all(*options.dataDir);
  std::filesystem::create_directories(*options.dataDir);
  std::ofstream(*options.dataDir / "settings.json") << R"({"gameSpeed": 3})";
  ASSERT_EQ(Play(32, "1 click Canvas/StartPanel\n1.1666666 toggle Canvas/AutoAttack on\n"), 0)
      << err.str();
  json fast = Dump("end.json");

  EXPECT_EQ(fast["live"]["run"]["speed"], 3);
  EXPECT_DOUBLE_EQ(fast["live"]["run"]["seconds"].get<double>(), 32.0);
  EXPECT_NEAR(fast["live"]["run"]["gameSeconds"].get<double>(),
              normal["live"]["run"]["gameSeconds"].get<double>(), 1e-9);
  EXPECT_EQ(normal["live"]["game"]["Day"], 2) << "day 1 was won at x1";
  // The run's own figures differ, and so does the desktop player's id, drawn anew for each
  // fresh data folder.
  json slow = normal["live"];
  for (json* live : {&fast["live"], &slow}) {
    live->erase("run");
    if (live->contains("desktopServices")) (*live)["desktopServices"].erase("playerId");
  }
  EXPECT_EQ(fast["live"], slow) << json::diff(slow, fast["live"]).dump();
  EXPECT_EQ(fast["record"], normal["record"]);
  EXPECT_FALSE(fast["record"].contains("gameSpeed")) << "the speed is no part of the save";
}

TEST_F(LookScenario, TheSpeedButtonGoesRoundAndIsKeptAcrossRuns) {
  ASSERT_EQ(Play(2, "1.6 click Canvas/SpeedButton\n1.7 click Canvas/SpeedButton\n"), 0)
      << err.str();
  EXPECT_EQ(Dump("end.json")["live"]["run"]["speed"], 3);
  ASSERT_EQ(Play(2, ""), 0) << err.str();
  EXPECT_EQ(Dump("end.json")["live"]["run"]["speed"], 3) << "read back at the next start";
  ASSERT_EQ(Play(2, "1.6 click Canvas/SpeedButton\n"), 0) << err.str();
  EXPECT_EQ(Dump("end.json")["live"]["run"]["speed"], 1);

  // A broken settings file plays at normal speed.
  std::ofstream(*options.dataDir / "settings.json") << R"({"gameSpeed": 7})";
  ASSERT_EQ(Play(2, ""), 0) << err.str();
  EXPECT_EQ(Dump("end.json")["live"]["run"]["speed"], 1);
}

// A new player from the logo to the exit banner: the logo, the finger that taps the attack
// button on the first day, the first blow on the castle, the evening, the won day's notice,
// then a visit to the shop and the item pages, each closed by the back key, top-most first.
TEST_F(LookScenario, AFreshSaveFromTheLogoThroughTheFirstDayToTheExitBanner) {
  options.seed = 3;
  const std::string script =
      "1.0 dump " + At("logo.json") + "\n" + "1.6 dump " + At("start.json") + "\n" +
      "2 click Canvas/StartPanel\n" + "4.5 dump " + At("finger.json") + "\n" + "63.5 dump " +
      At("evening.json") + "\n" + "64 click Canvas/AttackButton\n" + "64.5 dump " +
      At("swing.json") + "\n" + "93.2 dump " + At("cleared.json") + "\n" +
      "95 click Canvas/Store/StoreButton\n" + "95.1 dump " + At("store.json") + "\n" +
      "95.2 click Canvas/Store/StorePanel/Window/Lower\n" + "95.3 dump " + At("storeLow.json") +
      "\n" + "95.5 key back\n" + "95.7 dump " + At("storeClosed.json") + "\n" +
      "96 click Canvas/ItemsButton\n" +
      "96.5 click Canvas/ItemsButton/ItemsPanel/SoldierPage/Soldier0/Info\n" + "96.7 dump " +
      At("detail.json") + "\n" + "97 key back\n" + "97.2 dump " + At("back1.json") + "\n" +
      "97.5 key back\n" + "97.7 dump " + At("back2.json") + "\n" + "98 key back\n";
  ASSERT_EQ(Play(98.5, script), 0) << err.str();
  auto look = [this](const std::string& file) { return Dump(file)["live"]["look"]; };
  auto panels = [this](const std::string& file) { return Dump(file)["live"]["panels"]; };

  EXPECT_TRUE(look("logo.json")["logoShown"]);
  EXPECT_FALSE(look("start.json")["logoShown"]);
  EXPECT_EQ(Dump("start.json")["record"]["tutoNum"], 0);

  const json finger = Dump("finger.json");
  EXPECT_TRUE(finger["live"]["look"]["fingerShown"]) << "2 s into the first day";
  EXPECT_TRUE(finger["live"]["look"]["fingerPresses"]);
  EXPECT_EQ(finger["record"]["tutoNum"], 1);

  const json evening = Dump("evening.json");
  EXPECT_EQ(evening["live"]["look"]["weatherchange"], 1) << "60 s into the day";
  EXPECT_EQ(evening["record"]["tutoNum"], 2) << "the castle was struck on day 1";
  EXPECT_FALSE(evening["live"]["look"]["fingerPresses"]);
  EXPECT_LT(evening["live"]["castle"]["cHp"], evening["live"]["castle"]["maximum"]);
  EXPECT_EQ(Dump("swing.json")["live"]["knight"]["swings"],
            evening["live"]["knight"]["swings"].get<int>() + 1)
      << "the player's own tap on the sword button";

  const json cleared = Dump("cleared.json");
  EXPECT_TRUE(cleared["live"]["look"]["dayClearShown"]);
  EXPECT_EQ(cleared["live"]["game"]["Day"], 2);
  EXPECT_EQ(cleared["live"]["look"]["weatherchange"], 2) << "the next day begins in day light";

  EXPECT_TRUE(panels("store.json")["pannelOnflag"]);
  EXPECT_TRUE(look("store.json")["storeTop"]) << "the shop opens high, below the wallet";
  EXPECT_FALSE(look("storeLow.json")["storeTop"]);
  EXPECT_TRUE(panels("storeLow.json")["pannelOnflag"]);
  EXPECT_FALSE(panels("storeClosed.json")["pannelOnflag"]);
  const json detail = panels("detail.json");
  EXPECT_TRUE(detail["pannelOnflag"]);
  EXPECT_TRUE(detail["pannelOnflag02"]);
  const json back1 = panels("back1.json");
  EXPECT_TRUE(back1["pannelOnflag"]) << "the first press closes the item page only";
  EXPECT_FALSE(back1["pannelOnflag02"]);
  EXPECT_FALSE(panels("back2.json")["pannelOnflag"]);
  EXPECT_FALSE(panels("back2.json")["exitOnOff"]);
  EXPECT_TRUE(panels("end.json")["exitOnOff"]) << "with every panel closed the key asks to leave";
}

// The video of a buff: the back key does nothing while it counts down, and once the reward is
// earned it closes the video as the close button does, leaving the buff on.
TEST_F(LookScenario, TheBackKeyClosesTheVideoOnlyOnceItsRewardIsEarned) {
  options.clock = engine::LocalDateTime::FromFields(2026, 12, 23, 10, 0, 0);
  const std::string script =
      "1.6 click Canvas/StartPanel\n2 click Canvas/Buffs/GoldBuff\n"
      "2.5 click Overlay/AdsBanner/Watch\n4 key back\n4.2 dump " +
      At("counting.json") + "\n8.5 key back\n8.7 dump " + At("closed.json") + "\n";
  ASSERT_EQ(Play(9, script), 0) << err.str();
  const json counting = Dump("counting.json");
  EXPECT_TRUE(counting["live"]["video"]["showing"]);
  EXPECT_FALSE(counting["live"]["panels"]["exitOnOff"]);
  const json closed = Dump("closed.json");
  EXPECT_FALSE(closed["live"]["video"]["showing"]);
  EXPECT_TRUE(closed["live"]["buffs"]["toggles"][0]["on"]) << "the reward was earned";
  EXPECT_FALSE(closed["live"]["panels"]["pannelOnflag02"]);
  EXPECT_FALSE(closed["live"]["panels"]["exitOnOff"]) << "one press, one layer";
}

}  // namespace
