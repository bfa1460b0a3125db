/*
 * Buys upgrades on the interface controller's scene and compares the returned level and price
 * labels, the saved record, the live totals, the screen texts and the events sent. The tests load
 * the scene first and then write levels, costs and balances into the record, because the upgrade
 * calls read them there. The start-up test goes the other way and saves its levels before loading.
 * Gold, runes, pet souls and accessory pieces follow one pattern: a balance short of the price
 * changes nothing and makes a speech bubble name what is lacking. The spoken lines are checked by
 * moving the scene's time on in small steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

class Upgrades : public EconomyScene {
 protected:
  // The balance exists twice, as the saved value and as the controller's live total. Setting one
  // alone would start a test with the two already disagreeing.
  void Gold(double amount) {
    record().Jc() = amount;
    ui->totalCoin = amount;
  }
  long Said(const std::string& speech) {
    return std::count(speeches.begin(), speeches.end(), speech);
  }
};

TEST_F(Upgrades, AGoldLevelCostsItsPriceAndTheNextPriceIsTheLevelTimesTheStep) {
  Load();
  // Level 4 is bought for 200 and becomes level 5, whose next price is 5 * 50 = 250.
  record().level[0] = 4;
  record().levelCost[0] = 200;
  Gold(1000.75);
  const auto shown = ui->_Upgrade(0, {1, 2});
  EXPECT_EQ(shown, (uiManger::LevelPrice{"5", "250"}));
  EXPECT_EQ(record().level[0], 5);
  EXPECT_EQ(record().levelCost[0], 250);
  EXPECT_DOUBLE_EQ(ui->totalCoin, 800.75);
  EXPECT_DOUBLE_EQ(record().Jc(), 800.75);
  // The label rounds 800.75 to 801, while both balances keep the fraction.
  EXPECT_EQ(TextOf(ui->Totalcoin), "801");
  EXPECT_EQ(levelEvents, std::vector<std::string>{"0"});
}

TEST_F(Upgrades, ShortOfGoldNothingChangesAndTheArcherSaysSo) {
  Load();
  record().level[2] = 1;
  // Just below the price of 50: a check against the rounded balance would let this purchase
  // through.
  Gold(49.9);
  const SaveData before = record();
  EXPECT_EQ(ui->_Upgrade(2, {}), (uiManger::LevelPrice{"1", "50"}));
  EXPECT_EQ(record(), before);
  EXPECT_TRUE(levelEvents.empty());
  EXPECT_EQ(BubbleText(ui->thomasText), "Not enough gold!");
}

TEST_F(Upgrades, ACappedUpgradeAtLevelOneThousandCostsNothingAndShowsItsMax) {
  Load();
  Gold(1e9);
  record().level[3] = 1000;
  record().level[0] = 1000;
  EXPECT_EQ(ui->_Upgrade(3, {}), (uiManger::LevelPrice{"1000", "Lv Max"}));
  EXPECT_DOUBLE_EQ(ui->totalCoin, 1e9);
  // The first badge slot belongs to upgrade 3; upgrades 4 and 6 use the second and third.
  EXPECT_FALSE(Shown(ui->coinHide[0]));
  EXPECT_TRUE(Shown(ui->maxLev[0]));
  EXPECT_EQ(ui->_Upgrade(0, {}).first, "1001") << "the knight's attack has no cap";
}

TEST_F(Upgrades, TheLastCappedLevelShowsTheMaxAndIsStillBoughtWithEnoughGold) {
  Load();
  // At 999 the max badge is already up, yet the last level must still be paid for. With 100 gold
  // it is refused; with 50000 it is bought and 50000 - 49950 = 50 is left, which the further call
  // at level 1000 does not touch.
  record().level[4] = 999;
  record().levelCost[4] = 49950;
  Gold(100);
  EXPECT_EQ(ui->_Upgrade(4, {}), (uiManger::LevelPrice{"999", "49950"}));
  EXPECT_TRUE(Shown(ui->maxLev[1]));
  EXPECT_FALSE(Shown(ui->coinHide[1]));
  EXPECT_EQ(BubbleText(ui->thomasText), "Not enough gold!");
  Gold(50000);
  EXPECT_EQ(ui->_Upgrade(4, {}).first, "1000");
  EXPECT_EQ(ui->_Upgrade(4, {}), (uiManger::LevelPrice{"1000", "Lv Max"}));
  EXPECT_DOUBLE_EQ(ui->totalCoin, 50.0);
}

TEST_F(Upgrades, StartUpShowsTheMaxOfCappedUpgradesAlreadyAtTheTop) {
  // The badges are set from the save at start-up, so these levels have to be on disk before Load.
  SaveFirst([](SaveData& data) {
    data.level[6] = 1000;
    data.level[3] = 1000;
  });
  Load();
  EXPECT_TRUE(Shown(ui->maxLev[0]));
  EXPECT_FALSE(Shown(ui->maxLev[1]));
  EXPECT_TRUE(Shown(ui->maxLev[2]));
  EXPECT_FALSE(Shown(ui->coinHide[2]));
}

TEST_F(Upgrades, QuickPressesMakeTheHeroSpeakOnceHalfASecondAfterTheLast) {
  Load();
  Gold(1e6);
  for (int press = 0; press < 3; ++press) {
    // Each press restarts the half second. Presses at 0, 0.3 and 0.6 s put the line at 1.1 s:
    // silent at 0.9 s, said once by 1.15 s.
    ui->_Upgrade(1, {});
    Seconds(0.3);
  }
  EXPECT_EQ(Said("thomas:leveltext"), 0);
  Seconds(0.25);
  EXPECT_EQ(Said("thomas:leveltext"), 1);
  Seconds(2);
  EXPECT_EQ(Said("thomas:leveltext"), 1);
  ui->_Upgrade(0, {});
  ui->_Upgrade(2, {});
  Seconds(1);
  EXPECT_EQ(Said("varlan:leveltext"), 0)
      << "the castle's upgrade restarted the wait and says nothing";
}

TEST_F(Upgrades, ARelicCostsRunesAndRelicFourRaisesTheGoldOfTheNextCoin) {
  Load();
  // A coin is worth 10 * 2 = 20 on day 2. Relic 4 adds 0.5 % a level, so level 9 makes it 20.9 and
  // level 10 makes it 21.
  gm->Day = 2;
  record().Jr() = 120;
  ui->totaljr = 120;
  record().relicsLevel[4] = 9;
  record().relicsLevelCost[4] = 100;
  const float before = ui->CoinAmount();
  EXPECT_EQ(ui->RelicUpgrade(4, {}), (uiManger::LevelPrice{"10", "500"}));
  // Relic events are numbered from 20, so relic 4 cannot be mistaken for gold upgrade 4.
  EXPECT_EQ(levelEvents, std::vector<std::string>{"24"});
  EXPECT_EQ(record().Jr(), 20);
  EXPECT_EQ(TextOf(ui->Totaljr), "20");
  EXPECT_FLOAT_EQ(before, 20.0f * 1.045f);
  EXPECT_FLOAT_EQ(ui->CoinAmount(), 20.0f * 1.05f);

  EXPECT_EQ(ui->RelicUpgrade(4, {}), (uiManger::LevelPrice{"10", "500"}));
  EXPECT_EQ(BubbleText(ui->thomasText), "Not enough runes!");
  EXPECT_EQ(record().Jr(), 20);
}

TEST_F(Upgrades, APetLevelSpendsTheSoulsNeededAndTheNextNeedsTenPerLevel) {
  Load();
  record().petDown_Level[0] = 2;
  record().petDown_LevelCost[0] = 20;
  record().petDown_Merge[0] = 25;
  // The last argument is the step per level: 25 - 20 leaves 5 souls, and level 3 then needs 3 * 10
  // = 30.
  EXPECT_EQ(ui->PetGUpgrade(0, {}, 10), (uiManger::LevelPrice{"3", "30"}));
  EXPECT_EQ(record().petDown_Merge[0], 5);
  EXPECT_EQ(ui->PetGUpgrade(0, {}, 10), (uiManger::LevelPrice{"3", "30"}));
  EXPECT_EQ(BubbleText(ui->thomasText), "Not enough pet souls!");

  record().accesMerge[2] = 9;
  EXPECT_EQ(ui->AcceUpgrade(2, {}, 10), (uiManger::LevelPrice{"1", "10"}));
  EXPECT_EQ(BubbleText(ui->thomasText), "Not enough accessory pieces!");
}

TEST_F(Upgrades, ASoldierLevelIsPaidInGoldAndCountsForItsQuest) {
  Load();
  // The first number selects the quest kind that counts, here the one for soldier levels.
  record().nowAchieve = {3, 0};
  const int before = record().AchievePoint[3];
  Gold(60);
  EXPECT_EQ(ui->SoldierUpgrade(13, {}), (uiManger::LevelPrice{"2", "100"}));
  EXPECT_DOUBLE_EQ(ui->totalCoin, 10.0);
  EXPECT_EQ(record().AchievePoint[3], before + 1);
  EXPECT_TRUE(levelEvents.empty()) << "soldier levels send no level-up event";
  ui->_Upgrade(0, {});
  EXPECT_EQ(record().AchievePoint[3], before + 1) << "only the active quest's kind counts";
}

}  // namespace
}  // namespace game::testing
