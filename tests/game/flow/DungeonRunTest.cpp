/*
 * Brings dungeon runs to their end and checks what is paid, shown and saved. A test sets the run's
 * earnings on gm, opens the result or doubles the reward, and then lets time pass, since the
 * credit is booked at once but the counters climb after it. gameStarts tells how many games were
 * started, which exposes routines that should have been dropped.
 */
#include <gtest/gtest.h>

#include "game/persistence/SaveSystem.h"
#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

// The end of a dungeon run on the interface controller's scene: the rune day bonus, the doubled
// reward and the replays that must not start a second game.
class DungeonRun : public EconomyScene {
 protected:
  void SetUp() override {
    EconomyScene::SetUp();
    // The save has to be written before Load, as the scene takes its starting values from it.
    // autoReplay is on so that a game over leaves a replay pending.
    SaveFirst([](SaveData& data) {
      data.level[98] = 2;
      data.Js() = 20;
      data.Jc() = 100.0;
      data.autoReplay = true;
    });
    Load();
  }
  // Marks the reward as doubled and runs the step that pays it; the stage type decides whether
  // gold or runes are credited.
  void Double(stageType type) {
    gm->_stageType = type;
    gm->duengonAds = true;
    gm->AdsBannerView();
  }
};

TEST_F(DungeonRun, RuneBonusComesOnlyWithARunThatIsStillGoing) {
  const struct {
    int day;
    bool running;
    // The last case repeats day 37 with the game stopped, so the missing bonus can only come from
    // gameStart.
    int bonus;
  } cases[] = {{37, true, 2}, {20, true, 1}, {1, true, 1}, {37, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    record().Jr() = 0;
    ui->DuengonCoinAdd();
    gm->_stageType = stageType::rune;
    // These three runes are set on the run alone and are not in the record, which therefore grows
    // by the bonus only: on day 37 the run ends at 5 and the record at 2.
    gm->duengonRune = 3;
    gm->Day = c.day;
    gm->gameStart = c.running;
    gm->StartDeungonResult();
    Seconds(1.1);
    EXPECT_EQ(gm->duengonRune, 3 + c.bonus);
    EXPECT_EQ(record().Jr(), c.bonus);
    EXPECT_EQ(ui->totaljr, c.bonus);
  }
}

TEST_F(DungeonRun, DoublingAddsTheEarningsOnTopAndKeepsWhatWasSpentMeanwhile) {
  gm->duengonGold = 1234.0;
  Double(stageType::gold);
  // Stops partway through the climb, so that the purchase falls between the credit and the end of
  // the count.
  Seconds(0.7);
  // A level bought while the counter climbs.
  ui->totalCoin -= 50.0;
  ui->CoinSave();
  Seconds(0.6);
  EXPECT_DOUBLE_EQ(record().Jc(), 100.0 - 50.0 + 1234.0);
  EXPECT_DOUBLE_EQ(ui->totalCoin, record().Jc());
  EXPECT_EQ(TextOf(ui->Totalcoin), "1,284");
}

TEST_F(DungeonRun, TheDoublingIsCreditedAndSavedAtOnce) {
  const struct {
    stageType type;
    double gold;
    int runes;
  } cases[] = {{stageType::gold, 100.0 + 1234.0, 0}, {stageType::rune, 100.0, 40}};
  // Both earnings are set in each case. A rune run must therefore leave the gold at 100, and a
  // gold run the runes at 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    record().Jc() = 100.0;
    record().Jr() = 0;
    ui->DuengonCoinAdd();
    gm->duengonGold = 1234.0;
    gm->duengonRune = 40;
    Double(c.type);
    EXPECT_DOUBLE_EQ(record().Jc(), c.gold);
    EXPECT_EQ(record().Jr(), c.runes);
    const auto saved = SaveSystem::LoadGame(SaveSystem::SavePath(*platform), world.log());
    ASSERT_TRUE(saved.has_value());
    EXPECT_DOUBLE_EQ(saved->Jc(), c.gold) << "a quit during the count-up loses nothing";
    EXPECT_EQ(saved->Jr(), c.runes);
    Seconds(1.2);
    EXPECT_EQ(TextOf(c.type == stageType::gold ? ui->Totalcoin : ui->Totaljr),
              c.type == stageType::gold ? "1,334" : "40");
    // Ends the pending exit by name; otherwise it would go on into the next case.
    gm->StopRoutine("_AdsDuenGonOff");
  }
}

TEST_F(DungeonRun, TheResultShowsWhatTheRunPaidAlsoWhatLandsAfterItOpened) {
  gm->resultText = &TextObject(world, "ResultText");
  gm->Day = 7;
  gm->_stageType = stageType::gold;
  gm->duengonGold = 100.0;
  gm->StartDeungonResult();
  Seconds(1.1);
  EXPECT_EQ(TextOf(gm->resultText), "100 gold earned");
  eventManger::instance->CoinGet("coin");  // 10 gold a coin on day 7: 70
  EXPECT_EQ(TextOf(gm->resultText), "170 gold earned");
  Double(stageType::gold);
  // Taken after the doubling, so the difference below is the late coin alone: 140 in the record,
  // while the text goes on with the undoubled 70.
  const double doubled = record().Jc();
  eventManger::instance->CoinGet("coin");
  EXPECT_DOUBLE_EQ(record().Jc(), doubled + 2 * 70.0) << "a coin after the doubling is doubled";
  EXPECT_EQ(TextOf(gm->resultText), "240 gold earned");
  gm->StopRoutine("_AdsDuenGonOff");

  // Each run also gets the day 1 bonus of one rune: 0 carried shows 1 in the singular, and 3
  // carried shows 4.
  const struct {
    int carried;
    int pickups;
    const char* text;
  } runes[] = {{0, 0, "1 rune earned"}, {0, 1, "2 runes earned"}, {3, 0, "4 runes earned"}};
  for (const auto& c : runes) {
    gm->_stageType = stageType::rune;
    gm->Day = 1;
    gm->gameStart = true;
    gm->duengonRune = c.carried;
    gm->StartDeungonResult();
    Seconds(1.1);
    for (int i = 0; i < c.pickups; ++i)
      eventManger::instance->CoinGet("relic");
    EXPECT_EQ(TextOf(gm->resultText), c.text);
  }
}

TEST_F(DungeonRun, LeavingByHandDuringTheDoublingLeavesOnce) {
  gm->duengonGold = 10.0;
  Double(stageType::gold);
  Seconds(0.2);
  // The doubling has its own exit pending at this point. Leaving by hand must replace it, or a
  // second game would start within the 3 s.
  gm->DuenGonOff();
  Seconds(3.0);
  EXPECT_EQ(gameStarts, 1);
  EXPECT_EQ(gm->_stageType, stageType::nomal);
}

TEST_F(DungeonRun, EnteringOrLeavingSoonAfterAGameOverStartsOneGameEach) {
  eventManger::instance->GameOver();
  Seconds(1.0);
  // Comes while the replay of the game over is still waiting. The entry takes 5 of the 20 Js,
  // once.
  gm->DuenGonStart(0);
  Seconds(3.0);
  EXPECT_EQ(gameStarts, 1) << "the pending auto replay is dropped";
  EXPECT_EQ(record().Js(), 15);
  gm->DuenGonOff();
  Seconds(4.0);
  EXPECT_EQ(gameStarts, 2) << "the return alone starts the day again";
}

}  // namespace
}  // namespace game::testing
