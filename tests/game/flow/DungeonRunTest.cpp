/*
 * Runs the last phase of a dungeon visit: the result, the doubling of the reward and the return to
 * the day. These steps take scene time, and the player can spend gold, leave or enter again
 * meanwhile. The tests act in the middle of a wait and then let more time pass than the pending
 * step needs, so a late second effect would show in the balances or in the count of game starts.
 */
#include <gtest/gtest.h>

#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

// The end of a dungeon run on the interface controller's scene: the rune day bonus, the doubled
// reward and the replays that must not start a second game.
class DungeonRun : public EconomyScene {
 protected:
  void SetUp() override {
    EconomyScene::SetUp();
    SaveFirst([](SaveData& data) {
      // Marks the one-time clover grant as paid, so the 20 clovers below stay exact.
      data.level[98] = 2;
      data.Js() = 20;
      data.Jc() = 100.0;
      data.autoReplay = true;
    });
    Load();
  }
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
    int bonus;
  } cases[] = {{37, true, 2}, {20, true, 1}, {1, true, 1}, {37, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    // The record is cleared first and DuengonCoinAdd then copies it to the live field, so each
    // case starts from zero in both.
    record().Jr() = 0;
    ui->DuengonCoinAdd();
    gm->_stageType = stageType::rune;
    gm->duengonRune = 3;
    gm->Day = c.day;
    gm->gameStart = c.running;
    gm->StartDeungonResult();
    Seconds(1.1);
    EXPECT_EQ(gm->duengonRune, 3 + c.bonus);
    // The record grows by the bonus alone, not by the 3 runes already counted for the run.
    EXPECT_EQ(record().Jr(), c.bonus);
    EXPECT_EQ(ui->totaljr, c.bonus);
  }
}

TEST_F(DungeonRun, DoublingAddsTheEarningsOnTopAndKeepsWhatWasSpentMeanwhile) {
  gm->duengonGold = 1234.0;
  Double(stageType::gold);
  Seconds(0.7);
  // A level bought while the counter climbs.
  ui->totalCoin -= 50.0;
  ui->CoinSave();
  Seconds(0.6);
  // The doubling has to add to the balance as it is at the end. Writing a total worked out at its
  // start would give 1334 and undo the spending of 50.
  EXPECT_DOUBLE_EQ(record().Jc(), 100.0 - 50.0 + 1234.0);
  EXPECT_DOUBLE_EQ(ui->totalCoin, record().Jc());
  EXPECT_EQ(TextOf(ui->Totalcoin), "1,284");
}

TEST_F(DungeonRun, LeavingByHandDuringTheDoublingLeavesOnce) {
  gm->duengonGold = 10.0;
  Double(stageType::gold);
  Seconds(0.2);
  gm->DuenGonOff();
  // Long enough for the doubling to reach its own exit, which would otherwise start a second game.
  Seconds(3.0);
  EXPECT_EQ(gameStarts, 1);
  EXPECT_EQ(gm->_stageType, stageType::nomal);
}

TEST_F(DungeonRun, EnteringOrLeavingSoonAfterAGameOverStartsOneGameEach) {
  eventManger::instance->GameOver();
  Seconds(1.0);
  gm->DuenGonStart(0);
  Seconds(3.0);
  EXPECT_EQ(gameStarts, 1) << "the pending auto replay is dropped";
  // Entering costs 5 of the 20 clovers.
  EXPECT_EQ(record().Js(), 15);
  gm->DuenGonOff();
  Seconds(4.0);
  EXPECT_EQ(gameStarts, 2) << "the return alone starts the day again";
}

}  // namespace
}  // namespace game::testing
