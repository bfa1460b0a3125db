/*
 * Plays short headless sessions whose timed scripts press buffs, boxes, skills and the video
 * panel, then checks the JSON states dumped along the way. A test hands Play a length in seconds
 * and a script, expects status 0, and reads the states back by file name; end.json holds the state
 * at the end of the run. The save in dir/data outlives a Play call, so a second call in the same
 * test acts as a restart, while a test that needs a fresh start removes that folder. Changes to
 * the content, the start record or the clock have to come before the Play they are meant for.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/HeadlessRun.h"

namespace {

using nlohmann::json;

// Buffs, boxes, skills, dungeons and the rewarded video, played through the interface.
class BuffScenario : public castle::testing::HeadlessRun {
 protected:
  // The fixed start time makes stamps and labels exact: a box clicked at 1 s is stamped 10:00:01.
  void SetUp() override {
    HeadlessRun::SetUp();
    options.clock = engine::LocalDateTime::FromFields(2026, 12, 23, 10, 0, 0);
  }
  // Returns a reference into `dump`, so a temporary dump may be used within one expression but not
  // kept past it. Index 0 is the gold buff, 4 to 6 are the draw boxes and 7 is the jewel box.
  static const json& Toggle(const json& dump, int i) { return dump["live"]["buffs"]["toggles"][i]; }
  // Starts the day and confirms the gold buff; the video plays out from 2 s to 7 s. `asked`
  // runs while the panel asks.
  static std::string GrantGold(const std::string& asked = "") {
    // `asked` goes between the clicks at 1.5 s and 2 s, so its lines should carry times in that
    // span to keep the script in order.
    return "0.5 click Canvas/StartPanel\n"
           "1.5 click Canvas/Buffs/GoldBuff\n" +
           asked + "2 click Overlay/AdsBanner/Watch\n";
  }
  std::string DumpAt(double at, const std::string& name) {
    return std::to_string(at) + " dump " + At(name) + "\n";
  }
};

TEST_F(BuffScenario, WatchedVideoGrantsGoldBuffOnceAndFreesTheBackKey) {
  ASSERT_EQ(Play(10, GrantGold(DumpAt(1.8, "asked.json")) + DumpAt(4, "watching.json") +
                         DumpAt(7.5, "earned.json") + "8 click Overlay/Video/VideoPanel/Close\n" +
                         "8.5 key back\n" + DumpAt(9, "after.json")),
            0)
      << err.str();
  const json asked = Dump("asked.json");
  EXPECT_TRUE(asked["live"]["buffs"]["adsBanner"]["open"]);
  EXPECT_EQ(asked["live"]["buffs"]["adsBanner"]["text"], "Watch a short video to get 1.5x gold!");
  EXPECT_FALSE(Toggle(asked, 0)["on"]);

  // At 4 s the video is halfway through its 2 s to 7 s, so starting it must not yet have granted
  // anything.
  const json watching = Dump("watching.json");
  EXPECT_TRUE(watching["live"]["video"]["showing"]);
  EXPECT_FALSE(Toggle(watching, 0)["on"]);
  // The battle stands still under the video.
  EXPECT_EQ(watching["live"]["clock"]["myTimer"], Dump("earned.json")["live"]["clock"]["myTimer"]);

  const json after = Dump("after.json");
  EXPECT_TRUE(Toggle(after, 0)["on"]);
  EXPECT_FALSE(Toggle(after, 0)["pressable"]);
  EXPECT_EQ(after["record"]["buffToggle"][0], true);
  // 900 seconds are the 15 minutes that the toggle's label shows as "15m".
  EXPECT_EQ(after["record"]["timerNum"][0], 900.0);
  EXPECT_EQ(after["record"]["AchievePoint"][17], 1);
  // Measured against the value dumped before the grant in the same run, so the test does not
  // depend on the base amount.
  EXPECT_FLOAT_EQ(after["live"]["buffs"]["goldPerCoin"].get<float>(),
                  1.5f * asked["live"]["buffs"]["goldPerCoin"].get<float>());
  EXPECT_FALSE(after["live"]["panels"]["pannelOnflag"]);
  EXPECT_TRUE(after["live"]["panels"]["exitOnOff"]);
  EXPECT_TRUE(after["live"]["video"]["loaded"]) << "a fresh video is loaded after the close";
}

// The video is closed at 3 s, well before its end at 7 s. That leaves the banner open, so a second
// close is needed to put the panel away without a reward.
TEST_F(BuffScenario, ClosingTheVideoEarlyOrThePanelLeavesTheBuffOff) {
  ASSERT_EQ(Play(8, GrantGold() + "3 click Overlay/Video/VideoPanel/Close\n" +
                        DumpAt(3.2, "closed.json") + "4 click Overlay/AdsBanner/Close\n" +
                        DumpAt(5, "after.json")),
            0)
      << err.str();
  const json closed = Dump("closed.json");
  EXPECT_FALSE(closed["live"]["video"]["showing"]);
  EXPECT_TRUE(closed["live"]["video"]["loading"]) << "closing asks for a new video";
  const json after = Dump("after.json");
  EXPECT_FALSE(Toggle(after, 0)["on"]);
  EXPECT_TRUE(Toggle(after, 0)["pressable"]);
  EXPECT_EQ(after["record"]["buffToggle"][0], false);
  EXPECT_EQ(after["record"]["timerNum"][0], 0.0);
  EXPECT_FALSE(after["live"]["buffs"]["adsBanner"]["open"]);
}

TEST_F(BuffScenario, GrantedBuffIsStillOnAfterARestartAndNeverRunsOut) {
  ASSERT_EQ(Play(9, GrantGold() + "8 click Overlay/Video/VideoPanel/Close\n"), 0) << err.str();
  // This run starts from the save of the one above and lasts a minute. A timer that counted down
  // would have left 900 far behind by the end.
  ASSERT_EQ(Play(60, "0.5 click Canvas/StartPanel\n"), 0) << err.str();
  const json end = Dump("end.json");
  EXPECT_TRUE(Toggle(end, 0)["on"]);
  EXPECT_EQ(Toggle(end, 0)["label"], "15m");
  EXPECT_EQ(end["record"]["buffToggle"][0], true);
  EXPECT_EQ(end["record"]["timerNum"][0], 900.0);
}

TEST_F(BuffScenario, FailedLoadsAreRetriedWithAGrowingWait) {
  UseContentCopy([](const std::filesystem::path& content) {
    json settings = Read(content / "settings.json");
    // Set in the copied settings, so that loading fails each time and the waits between tries can
    // be seen.
    settings["desktopVideo"]["failLoads"] = true;
    Write(content / "settings.json", settings);
  });
  // Loads fail at 0.5 s, then 2 s later at 3 s, then 4 s later.
  ASSERT_EQ(Play(4, DumpAt(1, "first.json") + DumpAt(3.5, "second.json") +
                        "3.6 click Canvas/StartPanel\n3.7 click Canvas/Buffs/GoldBuff\n" +
                        "3.8 click Overlay/AdsBanner/Watch\n"),
            0)
      << err.str();
  // A load takes half a second to fail. The first fails at 0.5 s and waits 2 s, which leaves 1.5 s
  // at the 1 s dump; the second fails at 3 s and waits 4 s, which leaves 3.5 s at 3.5 s. The
  // tolerance allows for the moment at which the dump is taken.
  EXPECT_NEAR(Dump("first.json")["live"]["video"]["retryIn"].get<double>(), 1.5, 0.05);
  EXPECT_NEAR(Dump("second.json")["live"]["video"]["retryIn"].get<double>(), 3.5, 0.05);
  // Watch was clicked at 3.8 s, during the second wait. With no video loaded, the click neither
  // shows one nor grants the buff.
  const json end = Dump("end.json");
  EXPECT_FALSE(end["live"]["video"]["showing"]);
  EXPECT_FALSE(Toggle(end, 0)["on"]);
}

TEST_F(BuffScenario, JewelBoxPaysAtOnceThenLocksUntilTheClockPassesItsCooldown) {
  ASSERT_EQ(Play(8,
                 "0.5 click Canvas/StartPanel\n"
                 "1 click Canvas/Buffs/JamBox\n" +
                     DumpAt(1.5, "opened.json") + "2 clock +1h\n" + DumpAt(2.5, "later.json") +
                     "3 clock +1h\n" + DumpAt(3.5, "over.json") + "4 click Canvas/Buffs/JamBox\n"),
            0)
      << err.str();
  const json opened = Dump("opened.json");
  // The wallet starts at 300 and the box pays 50.
  EXPECT_EQ(opened["live"]["wallet"]["totaljj"], 350);
  EXPECT_TRUE(Toggle(opened, 7)["on"]);
  EXPECT_FALSE(Toggle(opened, 7)["pressable"]);
  EXPECT_TRUE(Toggle(opened, 7)["shown"]);
  EXPECT_EQ(Toggle(opened, 7)["label"], "120:00");
  EXPECT_EQ(opened["record"]["timeStr"][7], "2026-12-23 10:00:01");
  // The box was opened at 10:00:01 and this dump is taken at 11:00:02, so 1:00:01 of the two hours
  // is gone and 59:59 is left.
  EXPECT_EQ(Toggle(Dump("later.json"), 7)["label"], "59:59");
  const json over = Dump("over.json");
  EXPECT_FALSE(Toggle(over, 7)["on"]);
  EXPECT_TRUE(Toggle(over, 7)["pressable"]);
  EXPECT_EQ(over["live"]["wallet"]["totaljj"], 350);
  EXPECT_EQ(Dump("end.json")["live"]["wallet"]["totaljj"], 400) << "ready again, it pays again";
}

TEST_F(BuffScenario, EachDrawBoxGivesOneFreeCardOfItsKind) {
  const struct {
    const char* box;
    int index;
    const char* pool;
  } boxes[] = {{"SoldierBox", 4, "soldier"}, {"PetBox", 5, "pet"}, {"AcceBox", 6, "acce"}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.box);
    // Without this the next box would start from the save of the previous one, with that box
    // already locked.
    std::filesystem::remove_all(dir / "data");
    ASSERT_EQ(
        Play(3, std::string("0.5 click Canvas/StartPanel\n1 click Canvas/Buffs/") + b.box + "\n"),
        0)
        << err.str();
    const json end = Dump("end.json");
    const json& cards = end["live"]["draw"]["cards"];
    // Stops the test here if there is no card, since the next line reads the first element.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]["pool"], b.pool);
    EXPECT_EQ(end["live"]["wallet"]["totaljj"], 300) << "the draw is free";
    EXPECT_EQ(end["record"]["timeStr"][b.index], "2026-12-23 10:00:01");
    EXPECT_TRUE(Toggle(end, b.index)["on"]);
    EXPECT_FALSE(Toggle(end, b.index)["pressable"]);
  }
}

TEST_F(BuffScenario, BoxCooldownGoesOnWhileTheGameIsClosed) {
  // The pet box (4 h) and the jewel box (2 h) opened at 10:00, the game started again at 11:30.
  ASSERT_EQ(Play(2, "0.5 click Canvas/Buffs/JamBox\n0.6 click Canvas/Buffs/PetBox\n"), 0)
      << err.str();
  // The other options stay as they were, so the second run differs in its clock and finds the
  // stamps saved by the first.
  options.clock = engine::LocalDateTime::FromFields(2026, 12, 23, 11, 30, 0);
  ASSERT_EQ(Play(1, ""), 0) << err.str();
  const json end = Dump("end.json");
  EXPECT_TRUE(Toggle(end, 7)["on"]);
  EXPECT_EQ(Toggle(end, 7)["label"], "30:00");
  EXPECT_TRUE(Toggle(end, 5)["on"]);
  // Labels count minutes without turning them into hours: 240 minutes less the 90 that passed give
  // 150:00.
  EXPECT_EQ(Toggle(end, 5)["label"], "150:00");
  EXPECT_EQ(end["live"]["draw"]["cards"].size(), 0u) << "no second draw at the restart";
}

TEST_F(BuffScenario, BoxTimeReadsEveryFormAndNeverExceedsItsCooldown) {
  struct Case {
    const char* stamp;
    const char* label;
  };
  // Opened 10 minutes before the clock, in the forms older saves wrote; a year ahead (a clock
  // set back); damaged.
  const Case cases[] = {{"12/23/2026 9:50:00 AM", "110:00"},
                        {"23/12/2026 9:50:00", "110:00"},
                        {"2026-12-23 09:50:00", "110:00"},
                        {"2027-12-23 10:00:00", "120:00"},
                        {"not a time", "120:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp);
    std::filesystem::remove_all(dir / "data");
    // The same timerNum goes with each stamp, so the differing labels can come from the stamp
    // alone. A stamp ahead of the clock or one that cannot be read counts as a box opened just
    // now, with the full 120 minutes left.
    UseStartRecord([&](json& record) {
      record["buffToggle"][7] = true;
      record["timerNum"][7] = 100.0;
      record["timeStr"][7] = c.stamp;
    });
    // Half a second keeps the clock within 10:00:00, so the labels come out in whole minutes.
    ASSERT_EQ(Play(0.5, ""), 0) << err.str();
    EXPECT_EQ(Toggle(Dump("end.json"), 7)["label"], c.label);
    std::filesystem::remove_all(dir / "content");
  }
}

TEST_F(BuffScenario, ABoxIsNeverLockedLongerThanOneCooldown) {
  struct Case {
    const char* what;
    const char* stamp;
    const char* script;
    // Whether the box is still locked at the 1 s dump; by the end of the run it must be free in
    // both cases.
    bool lockedAtOne;
  };
  // The jewel box's cooldown is 2 h; the game starts at 10:00:00.
  const Case cases[] = {
      {"the cooldown ends on the very second", "2026-12-23 08:00:00", "", false},
      {"opened a year ahead, then one cooldown", "2027-12-23 10:00:00", "1.5 clock +7201s\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir / "data");
    std::filesystem::remove_all(dir / "content");
    UseStartRecord([&](json& record) {
      record["buffToggle"][7] = true;
      record["timerNum"][7] = 100.0;
      record["timeStr"][7] = c.stamp;
    });
    // In the first case 08:00:00 plus two hours is exactly the start, and nothing left means
    // unlocked. In the second the box is locked at first, and 7201 s, one second more than the
    // cooldown, free it although its stamp is still a year ahead.
    ASSERT_EQ(Play(2.5, DumpAt(1, "one.json") + c.script), 0) << err.str();
    EXPECT_EQ(Toggle(Dump("one.json"), 7)["on"], c.lockedAtOne);
    const json end = Dump("end.json");
    EXPECT_FALSE(Toggle(end, 7)["on"]);
    EXPECT_TRUE(Toggle(end, 7)["pressable"]);
    EXPECT_EQ(end["record"]["buffToggle"][7], false);
  }
}

TEST_F(BuffScenario, FourSkillButtonsCoolDownAfterUse) {
  // By 17 s the first goblins, held back by the stun, are within the archer's reach.
  ASSERT_EQ(Play(18,
                 "0.5 click Canvas/StartPanel\n"
                 "14 click Canvas/Skills/varlanSkill01\n"
                 "14 click Canvas/Skills/varlanSkill02\n"
                 "17 click Canvas/Skills/thomasSkill01\n"
                 "17 click Canvas/Skills/thomasSkill02\n" +
                     DumpAt(17.1, "used.json")),
            0)
      << err.str();
  const json skills = Dump("used.json")["live"]["skills"];
  for (const char* name : {"varlanSkill01", "varlanSkill02", "thomasSkill01", "thomasSkill02"}) {
    SCOPED_TRACE(name);
    // The first two skills were used 3.1 s before the dump and the others 0.1 s before, and all
    // four must still be cooling down. The upper bound of 1 has a small allowance for rounding.
    EXPECT_GT(skills[name].get<double>(), 0.0);
    EXPECT_LT(skills[name].get<double>(), 1.0 + 1e-6);
  }
}

}  // namespace
