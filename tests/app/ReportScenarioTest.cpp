/*
 * Plays whole days headless and checks the damage report the game keeps: the running one, the
 * finished one, the panel that shows it and the totals file. A test prepares the start record or
 * the data folder first; Play then runs a timed script, and the dumps, with end.json for the final
 * state, are read back as JSON. The clear at about 92 s sets the times: a dump before it sees day
 * 1 still running, while a run to 93.5 s finds day 1 in lastReport and day 2 in report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/HeadlessRun.h"

namespace {

using json = nlohmann::json;

// The day's first start, auto attack on; the first day ends at about 92 s.
constexpr const char* kDayOne = "1.6 click Canvas/StartPanel\n2 toggle Canvas/AutoAttack on\n";
// Late enough for the clear at about 92 s to have closed day 1's report and begun day 2's; a run
// that stops sooner would leave lastReport without the finished day.
constexpr double kPastTheClear = 93.5;

// The source must be a key of the report: operator[] on a const json does not add a missing one,
// it requires it to be there.
double Damage(const json& report, const char* source) {
  return report["damage"][source]["damage"].get<double>();
}
// The part of a source's damage dealt by burn or poison. It is contained in Damage, not added to
// it.
double Status(const json& report, const char* source) {
  return report["damage"][source]["status"].get<double>();
}

// Every figure the report adds up: the shares make a whole, the kills of the sources are the
// day's kills, and the damage is the health the day's monsters lost by their own account.
void ExpectConsistent(const json& report) {
  double shares = 0.0, damage = 0.0;
  int kills = 0;
  // The sums run over whatever sources the report lists, so a new source is covered without a
  // change here.
  for (const auto& [name, source] : report["damage"].items()) {
    shares += source["share"].get<double>();
    damage += source["damage"].get<double>();
    kills += source["kills"].get<int>();
    EXPECT_LE(source["status"].get<double>(), source["damage"].get<double>()) << name;
  }
  // Holds only once some damage was dealt, so call this on reports taken after fighting has begun.
  EXPECT_NEAR(shares, 1.0, 1e-9);
  EXPECT_NEAR(damage, report["totalDamage"].get<double>(), 1e-6);
  EXPECT_EQ(kills, report["kills"].get<int>());
  // The two sides are counted separately, so the tolerance is relative: for a total of 5000 they
  // may differ by 5.
  EXPECT_NEAR(report["totalDamage"].get<double>(), report["monstersHealthLost"].get<double>(),
              1e-3 * report["totalDamage"].get<double>());
}

// Adds nothing to HeadlessRun; it gives these tests a suite name of their own.
class ReportScenario : public castle::testing::HeadlessRun {};

TEST_F(ReportScenario, TheKnightAloneGivesAllDamageToTheSwordTheArcherAndTheSkillsPressed) {
  const std::string script = std::string(kDayOne) +
                             "20 click Canvas/Skills/varlanSkill02\n"
                             "35 click Canvas/Skills/varlanSkill02\n"
                             "40 click Canvas/Skills/thomasSkill01\n"
                             "50 dump " +
                             At("mid.json") + "\n";
  ASSERT_EQ(Play(kPastTheClear, script), castle::kExitOk) << err.str();
  // At 50 s the day is still being fought, so the same sums must already hold in an unfinished
  // report.
  const json mid = Dump("mid.json")["live"]["report"];
  ASSERT_TRUE(mid.is_object());
  EXPECT_FALSE(mid["ended"].get<bool>());
  ExpectConsistent(mid);

  // After the clear both reports exist side by side: day 1 closed in lastReport, day 2 running in
  // report.
  const json end = Dump("end.json")["live"];
  const json& last = end["lastReport"];
  ASSERT_TRUE(last.is_object()) << "the first day ended";
  EXPECT_EQ(last["day"], 1);
  EXPECT_TRUE(last["cleared"].get<bool>());
  EXPECT_EQ(end["report"]["day"], 2) << "the clear began the next day's report";
  ExpectConsistent(last);
  EXPECT_GT(Damage(last, "knightStun"), 0.0);
  EXPECT_GT(Damage(last, "archerSkill"), 0.0) << "the power arrow";
  EXPECT_GT(Damage(last, "archerArrow"), 0.0) << "the archer shoots whoever fights";
  EXPECT_GT(last["damage"]["knightSword"]["share"].get<double>(), 0.5);
  // Sources that took no part are still listed, with zero damage, which is why they can be looked
  // up here.
  for (const char* none : {"soldierShot", "soldierArea", "petGround", "petSky"})
    EXPECT_EQ(Damage(last, none), 0.0) << none;
  for (const auto& [name, source] : last["damage"].items())
    EXPECT_EQ(source["status"].get<double>(), 0.0) << name << ": no burn or poison without them";
  EXPECT_GT(last["earned"]["kills"]["gold"].get<double>(), 0.0);
  // The count is exact, so a change to the day's length or to the sampling rate shows up here.
  EXPECT_EQ(last["castleHealth"].size(), 92u) << "from the start one sample a second, and the end";
}

TEST_F(ReportScenario, APoisonSoldiersTicksCountForTheSoldier) {
  // The name and the index 3 in both arrays must agree, or the equipped soldier would not be the
  // one bought and levelled.
  UseStartRecord([](json& record) {
    record["soldierName"] = "soldier3";  // the poison bow
    record["soldierBuy"][3] = true;
    record["soldierLevel"][3] = 10;
  });
  ASSERT_EQ(Play(kPastTheClear, kDayOne), castle::kExitOk) << err.str();
  const json last = Dump("end.json")["live"]["lastReport"];
  ASSERT_TRUE(last.is_object());
  ExpectConsistent(last);
  // The ticks may be booked under the direct shot or the area hit, so the sum of the two is
  // checked.
  EXPECT_GT(Status(last, "soldierShot") + Status(last, "soldierArea"), 0.0);
  // Strictly greater: were the two equal, all of the shot's damage would be ticks and the hits
  // themselves would be missing.
  EXPECT_GT(Damage(last, "soldierShot"), Status(last, "soldierShot")) << "the arrows themselves";
  for (const char* other :
       {"knightSword", "knightStun", "archerArrow", "archerSkill", "petGround", "petSky"})
    EXPECT_EQ(Status(last, other), 0.0) << other;
}

// The report opens from the won-day notice, pauses nothing, and the back key closes it; after
// a fall it opens from the game-over panel.
TEST_F(ReportScenario, TheReportOpensFromTheNoticeAndTheGameOverPanelAndTheBackKeyClosesIt) {
  const std::string script = std::string(kDayOne) +
                             "93.5 click Canvas/DayClearNotice/Banner/Report\n" + "94 dump " +
                             At("open.json") + "\n" + "96 dump " + At("later.json") + "\n" +
                             "96.5 key back\n" + "97 dump " + At("closed.json") + "\n";
  ASSERT_EQ(Play(97.5, script), castle::kExitOk) << err.str();
  const json open = Dump("open.json")["live"];
  ASSERT_TRUE(open["reportPanels"]["reportOpen"].get<bool>()) << err.str();
  EXPECT_EQ(open["reportPanels"]["reportTitle"], "Day 1 cleared");
  // myTimer counts down, so a smaller value 2 s later shows that the open panel did not stop the
  // day.
  EXPECT_LT(Dump("later.json")["live"]["clock"]["myTimer"].get<double>(),
            open["clock"]["myTimer"].get<double>())
      << "the day goes on under it";
  const json closed = Dump("closed.json")["live"];
  EXPECT_FALSE(closed["reportPanels"]["reportOpen"].get<bool>());
  // Had the back key also reached the game beneath, the exit banner would be open here.
  EXPECT_FALSE(closed["panels"]["exitOnOff"].get<bool>()) << "the press closed only the report";
  EXPECT_FALSE(closed["panels"]["pannelOnflag"].get<bool>());

  // Without this the second run would go on from the first run's save and the start record with
  // day 40 would not be used.
  std::filesystem::remove_all(dir / "data");
  UseStartRecord([](json& record) { record["_day"] = 40; });  // far too strong for day-1 heroes
  const std::string fall =
      "1.6 click Canvas/StartPanel\n40 click Canvas/GameOverPanel/Report\n"
      "41 dump " +
      At("lost.json") + "\n";
  ASSERT_EQ(Play(41.5, fall), castle::kExitOk) << err.str();
  const json lost = Dump("lost.json")["live"];
  ASSERT_TRUE(lost["castle"]["gameOver"].get<bool>());
  EXPECT_TRUE(lost["reportPanels"]["reportOpen"].get<bool>());
  EXPECT_EQ(lost["reportPanels"]["reportTitle"], "Day 40 lost");
  EXPECT_FALSE(lost["lastReport"]["cleared"].get<bool>());
  // The last sample is the one taken at the fall, so it has to be practically zero.
  EXPECT_LT(lost["lastReport"]["castleHealth"].back().get<double>(), 0.1);
  EXPECT_TRUE(lost["report"].is_null()) << "no day runs after a fall";
}

TEST_F(ReportScenario, TheTotalsFileKeepsTheDaysDamageAndABrokenOneStartsAgainUntouchingTheSave) {
  std::filesystem::create_directories(dir / "data");
  // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
  // before Play reads it.
  std::ofstream(dir / "data" / "playstats.json") << "{\"summons\": \"broken";
  ASSERT_EQ(Play(kPastTheClear, kDayOne), castle::kExitOk) << err.str();
  const json end = Dump("end.json");
  bool logged = false;
  for (const auto& line : end["log"])
    logged =
        logged || line.get<std::string>().find("Play statistics start again") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_GE(end["record"]["_day"].get<int>(), 2) << "the save went on as ever";
  const json stats = Read(dir / "data" / "playstats.json");
  EXPECT_EQ(stats["daysCleared"], 1);
  // The totals also take in the running day: what the sword did in day 1 plus what it has done
  // since day 2 began.
  EXPECT_NEAR(stats["damage"]["knightSword"].get<double>(),
              Damage(end["live"]["lastReport"], "knightSword") +
                  Damage(end["live"]["report"], "knightSword"),
              1e-6);
  EXPECT_GT(stats["playSeconds"].get<double>(), 90.0);
}

TEST_F(ReportScenario, TheTotalsCountSummonsAndOnlyTheTimeTheGameRanUnpaused) {
  const std::string store = "Canvas/Store/StorePanel/Window/";
  const std::string script =
      "0.5 click Canvas/StartPanel\n1 click Canvas/Store/StoreButton\n"
      "1.2 click " +
      store +
      "SummonPage/Soldier/Summon1\n"
      "3 click Canvas/Store/DrawResults/Close\n"
      "3.2 click " +
      store +
      "Close\n"
      "4 pause\n8 resume\n9 pause\n";
  ASSERT_EQ(Play(10.0, script), castle::kExitOk) << err.str();
  const json stats = Read(dir / "data" / "playstats.json");
  EXPECT_EQ(stats["summons"], 1);
  // The game runs from 0 to 4 s and from 8 to 9 s, which makes 5; the second after the last pause
  // does not count either.
  EXPECT_NEAR(stats["playSeconds"].get<double>(), 5.0, 0.1) << "the 4 s in the background not";
}

}  // namespace
