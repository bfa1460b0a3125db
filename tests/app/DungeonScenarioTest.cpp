/*
 * Plays dungeon entries, clover refills and a whole gold run through timed scripts, and checks the
 * dumped states. Clovers live in the record as _js, and timeStr[1] holds the anchor, the nine
 * o'clock from which the next refill is counted. A test prepares the start record and the clock,
 * calls Play, then compares clovers and anchor before and after nine. Repeated Play calls go on
 * from the save in dir/data, so cases that must not affect each other remove that folder and the
 * content copy first.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"
#include "tests/app/HeadlessRun.h"

namespace {

using nlohmann::json;

// Dungeon runs and clovers, played through the interface.
class DungeonScenario : public castle::testing::HeadlessRun {
 protected:
  void SetUp() override {
    // Ten o'clock lies after the daily refill hour, so a new anchor falls on nine of the same day.
    // Tests about other hours set the clock again before Play.
    HeadlessRun::SetUp();
    options.clock = engine::LocalDateTime::FromFields(2026, 12, 23, 10, 0, 0);
  }
  // A starting record with `clovers` and the one-time grant already paid.
  void StartWithClovers(int clovers) {
    UseStartRecord([clovers](json& record) {
      record["_js"] = clovers;
      // With 1 here the one-time grant would still be due and would raise the clovers to 50,
      // hiding the number under test.
      record["level"][98] = 2;
    });
  }
  std::string DumpAt(double at, const std::string& name) {
    return std::to_string(at) + " dump " + At(name) + "\n";
  }
  static const json& Dungeon(const json& dump) { return dump["live"]["dungeon"]; }
};

TEST_F(DungeonScenario, FiveCloversEnterAndFourAreRefused) {
  StartWithClovers(5);
  ASSERT_EQ(Play(4,
                 "0.5 click Canvas/StartPanel\n"
                 "1 click Canvas/DungeonButton\n"
                 "1.2 click Overlay/Dungeon/DungeonPanel/Gold\n" +
                     DumpAt(1.5, "entering.json") + DumpAt(3.5, "inside.json")),
            0)
      << err.str();
  const json entering = Dump("entering.json");
  // The five clovers are taken on the click, while the dungeon is still loading.
  EXPECT_EQ(Dungeon(entering)["cloverText"], "0 / 50");
  EXPECT_TRUE(Dungeon(entering)["loading"]);
  const json inside = Dump("inside.json");
  EXPECT_EQ(Dungeon(inside)["stageType"], 1);
  EXPECT_TRUE(Dungeon(inside)["dungeonBackground"]);
  EXPECT_FALSE(Dungeon(inside)["loading"]);

  // The second half needs a new start record, so both the save of the first run and its content
  // copy have to go.
  std::filesystem::remove_all(dir / "data");
  std::filesystem::remove_all(dir / "content");
  StartWithClovers(4);
  ASSERT_EQ(Play(2,
                 "0.5 click Canvas/StartPanel\n"
                 "1 click Canvas/DungeonButton\n"
                 "1.2 click Overlay/Dungeon/DungeonPanel/Rune\n"),
            0)
      << err.str();
  const json refused = Dump("end.json");
  // One clover short of the price of 5: no stage is entered and the 4 stay unspent.
  EXPECT_EQ(Dungeon(refused)["stageType"], 0);
  EXPECT_EQ(Dungeon(refused)["cloverText"], "4 / 50");
}

TEST_F(DungeonScenario, OneTimeGrantGivesFiftyCloversOnce) {
  UseStartRecord([](json& record) {
    record["_js"] = 3;
    record["level"][98] = 1;
  });
  ASSERT_EQ(Play(1, "0.5 click Canvas/StartPanel\n"), 0) << err.str();
  EXPECT_EQ(Dump("end.json")["record"]["_js"], 50);
  EXPECT_EQ(Dump("end.json")["record"]["level"][98], 2);
  // Entering a dungeon spends 5 of the 50. The start after it must then still show 45, as a
  // repeated grant would have brought back 50.
  ASSERT_EQ(Play(3,
                 "0.5 click Canvas/StartPanel\n"
                 "1 click Canvas/DungeonButton\n"
                 "1.2 click Overlay/Dungeon/DungeonPanel/Gold\n"),
            0)
      << err.str();
  ASSERT_EQ(Play(1, ""), 0) << err.str();
  EXPECT_EQ(Dump("end.json")["record"]["_js"], 45);
}

TEST_F(DungeonScenario, AnchorSetAtNightOrEveningRefillsAtNineTheNextDay) {
  for (int hour : {2, 23}) {
    SCOPED_TRACE(hour);
    std::filesystem::remove_all(dir / "data");
    std::filesystem::remove_all(dir / "content");
    StartWithClovers(10);
    options.clock = engine::LocalDateTime::FromFields(2026, 12, 23, hour, 0, 0);
    // To 08:59 of the next day, then past 09:00.
    const int toEve = 24 + 8 - hour;
    // From 02:00 the first step is 24 + 8 - 2 = 30 hours and from 23:00 it is 9, both ending at
    // 08:00 on the 24th. Another 3540 s give 08:59, and the last 120 s pass nine.
    ASSERT_EQ(Play(3,
                   "0.5 click Canvas/DungeonButton\n"
                   "1 clock +" +
                       std::to_string(toEve) + "h\n" + "1 clock +3540s\n" +
                       DumpAt(1.5, "before.json") + "2 clock +120s\n"),
              0)
        << err.str();
    const json before = Dump("before.json");
    // Started at 02:00, the anchor is nine o'clock of the same day, although that hour is still to
    // come.
    EXPECT_EQ(Dungeon(before)["anchor"], "2026-12-23 09:00:00");
    EXPECT_EQ(Dungeon(before)["clovers"], 10);
    const json after = Dump("end.json");
    EXPECT_EQ(Dungeon(after)["clovers"], 50);
    EXPECT_EQ(Dungeon(after)["anchor"], "2026-12-24 09:00:00");
  }
}

TEST_F(DungeonScenario, AnchorWrittenInSpanishReadsTheSameInEnglish) {
  UseStartRecord([](json& record) {
    record["_js"] = 10;
    record["level"][98] = 2;
    // 1 December 09:00 as Spanish writes it; read month first it would be 12 January.
    record["timeStr"][1] = "01/12/2026 9:00:00";
  });
  options.lang = "English";
  ASSERT_EQ(Play(1, ""), 0) << err.str();
  EXPECT_EQ(Dungeon(Dump("end.json"))["clovers"], 50) << "22 days after 1 December it refills";

  std::filesystem::remove_all(dir / "data");
  std::filesystem::remove_all(dir / "content");
  UseStartRecord([](json& record) {
    record["_js"] = 10;
    record["level"][98] = 2;
    // Day 22 cannot be a month, so this date has just one reading. At 08:00 on the 23rd, 23 hours
    // have passed since it, one short of the refill.
    record["timeStr"][1] = "22/12/2026 9:00:00";
  });
  options.clock = engine::LocalDateTime::FromFields(2026, 12, 23, 8, 0, 0);
  ASSERT_EQ(Play(1, ""), 0) << err.str();
  EXPECT_EQ(Dungeon(Dump("end.json"))["clovers"], 10) << "not yet a whole day";
}

TEST_F(DungeonScenario, TheRefillTopsUpToFiftyAndAnAnchorAheadCountsFromTodaysNine) {
  struct Case {
    const char* what;
    int clovers;
    const char* anchor;
    int first;  // clovers on starting at 10:00
    int next;   // clovers the next morning after 09:00
  };
  // A refill raises the clovers to 50 but never lowers them, so 70 stays 70 while the anchor still
  // moves on. The anchor in 2031 is replaced by today's nine without a refill, so the 10 clovers
  // wait for the next morning instead of for years.
  const Case cases[] = {
      {"more than fifty are kept", 70, "2026-12-22 09:00:00", 70, 70},
      {"fewer are raised to fifty", 30, "2026-12-22 09:00:00", 50, 50},
      {"an anchor years ahead", 10, "2031-01-01 09:00:00", 10, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir / "data");
    std::filesystem::remove_all(dir / "content");
    UseStartRecord([&](json& record) {
      record["_js"] = c.clovers;
      record["level"][98] = 2;
      record["timeStr"][1] = c.anchor;
    });
    // The start at 10:00 plus 23 hours lands seconds after 09:00 on the 24th, just far enough for
    // one more refill.
    ASSERT_EQ(Play(2.5, DumpAt(1, "first.json") + "1.5 clock +23h\n"), 0) << err.str();
    const json first = Dump("first.json");
    EXPECT_EQ(Dungeon(first)["clovers"], c.first);
    EXPECT_EQ(Dungeon(first)["anchor"], "2026-12-23 09:00:00");
    const json next = Dump("end.json");
    EXPECT_EQ(Dungeon(next)["clovers"], c.next);
    EXPECT_EQ(Dungeon(next)["anchor"], "2026-12-24 09:00:00");
  }
}

TEST_F(DungeonScenario, DamagedAnchorStartsAgainTodayWithoutARefill) {
  UseStartRecord([](json& record) {
    record["_js"] = 10;
    record["level"][98] = 2;
    record["timeStr"][1] = "yesterday-ish";
  });
  ASSERT_EQ(Play(1, ""), 0) << err.str();
  const json end = Dump("end.json");
  // Text that cannot be read as a time is no proof that a day has passed, so the 10 clovers stay.
  EXPECT_EQ(Dungeon(end)["clovers"], 10);
  EXPECT_EQ(Dungeon(end)["anchor"], "2026-12-23 09:00:00");
}

TEST_F(DungeonScenario, GoldRunClearedDoubledAndBackToTheInterruptedDay) {
  // Settings and start record are edited in one copy. The 30 s timer keeps the run short, and day
  // 3 gives the return from the dungeon a day that can be recognised.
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
  // The run starts at 2 s (game start), its clock runs from 3.5 s to 33.5 s, the panel opens 1 s
  // later; the doubling counts for about 1 s and leaves 1.5 s after it began.
  ASSERT_EQ(
      Play(44,
           "0.5 click Canvas/StartPanel\n"
           "0.8 click Canvas/DungeonButton\n"
           "1 click Overlay/Dungeon/DungeonPanel/Gold\n" +
               DumpAt(36, "result.json") + "36.5 click Overlay/Dungeon/DungeonResult/Double\n" +
               DumpAt(36.6, "doubling.json") + DumpAt(43.5, "back.json")),
      0)
      << err.str();
  const json result = Dump("result.json");
  EXPECT_TRUE(Dungeon(result)["resultOpen"]);
  EXPECT_TRUE(result["live"]["panels"]["pannelOnflag01"]);
  const double earned = Dungeon(result)["duengonGold"];
  EXPECT_GT(earned, 0.0);
  // Read while the result panel is open, when the run's gold is already in the purse; doubling
  // must add the same amount once more.
  const double paid = result["record"]["_jc"];
  EXPECT_FALSE(Dump("doubling.json")["live"]["video"]["showing"]) << "paid without a video";

  const json back = Dump("back.json");
  EXPECT_EQ(back["live"]["game"]["Day"], 3);
  EXPECT_EQ(Dungeon(back)["stageType"], 0);
  EXPECT_FALSE(Dungeon(back)["dungeonBackground"]);
  EXPECT_FALSE(back["live"]["panels"]["pannelOnflag01"]);
  EXPECT_TRUE(back["live"]["game"]["gameStart"]);
  // The doubling adds exactly the run's earnings on top of what the run paid, and is saved.
  EXPECT_DOUBLE_EQ(back["record"]["_jc"].get<double>(), paid + earned);
  engine::Log quiet;
  // Reads the file itself, as the dumps show the state in memory and would not prove that the
  // doubled gold was saved.
  const auto saved = game::SaveSystem::LoadGame(dir / "data" / "currentinfo.dat", quiet);
  ASSERT_TRUE(saved.has_value());
  // A lower bound, because the resumed day goes on after the dump and may add gold before the last
  // save.
  EXPECT_GE(saved->_jc, paid + earned);
}

}  // namespace
