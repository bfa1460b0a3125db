/*
 * Follows money from its source to the three places that must agree: the controller's live field,
 * the saved record and the label on screen. Coins, runes and clovers arrive through the event hub,
 * so the controller's subscription is exercised together with its arithmetic. The remaining tests
 * cover the value of a coin, the rounding of stored and shown gold, the timed message bubbles and
 * the loading of the wallet at start-up.
 */
#include <gtest/gtest.h>

#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

using Wallet = EconomyScene;

TEST_F(Wallet, OneCoinPaysCoinDropTimesTheDayAndHalfAgainWithTheGoldBuff) {
  Load();
  // The first coin pays 10 * 7 = 70. With the buff the second pays 70 * 1.5 = 105, which brings
  // the total to 175.
  gm->Day = 7;
  record().Jc() = 0;
  ui->totalCoin = 0;
  eventManger::instance->CoinGet("coin");
  EXPECT_DOUBLE_EQ(ui->totalCoin, 70.0);
  record().buffToggle[0] = true;
  eventManger::instance->CoinGet("coin");
  EXPECT_DOUBLE_EQ(ui->totalCoin, 175.0);
  EXPECT_DOUBLE_EQ(record().Jc(), 175.0);
  EXPECT_EQ(TextOf(ui->Totalcoin), "175");
}

TEST_F(Wallet, TheCatPetPaysFiveMoreOnTopWithTheSoldiersThatFavourIt) {
  Load();
  ui->coinDrop = 100;
  gm->Day = 1;
  gm->equiPetType = "cat";
  // The cat adds its 20 % to the base of 100. Soldiers 13 and 20 raise that to 25 %, added to the
  // percentage and not multiplied on top, which would give 126.
  gm->petDamage = 20.0f;
  struct Case {
    const char* soldier;
    float amount;
  };
  for (const Case& c : {Case{"soldier13", 125.0f}, Case{"soldier20", 125.0f},
                        Case{"soldier12", 120.0f}, Case{"null", 120.0f}}) {
    gm->soldierName = c.soldier;
    EXPECT_FLOAT_EQ(ui->CoinAmount(), c.amount) << c.soldier;
  }
  gm->equiPetType = "dog";
  EXPECT_FLOAT_EQ(ui->CoinAmount(), 100.0f) << "only the cat adds gold";
}

TEST_F(Wallet, GoldIsStoredToThreeDecimalsAndShownWithoutThem) {
  Load();
  // The two roundings are separate: the label shows 12, while the record gets 12.346.
  ui->totalCoin = 12.34567;
  ui->CoinSave();
  EXPECT_EQ(TextOf(ui->Totalcoin), "12");
  EXPECT_DOUBLE_EQ(record().Jc(), 12.346);
  ui->totalCoin = 1234567.8;
  ui->CoinSave();
  EXPECT_EQ(TextOf(ui->Totalcoin), "1,234,568");
}

TEST_F(Wallet, ARuneRaisesTheRunesByOneAndACloverCountsPastFifty) {
  Load();
  record().Jr() = 4;
  ui->totaljr = 4;
  eventManger::instance->CoinGet("relic");
  EXPECT_EQ(ui->totaljr, 5);
  EXPECT_EQ(record().Jr(), 5);
  EXPECT_EQ(TextOf(ui->Totaljr), "5");

  // The 50 in the label is a goal and not a limit, so the count goes on to 51.
  record().Js() = 50;
  eventManger::instance->CoinGet("clover");
  EXPECT_EQ(record().Js(), 51);
  EXPECT_EQ(TextOf(ui->clover), "51 / 50");
}

TEST_F(Wallet, TheAddersKeepTheLiveFieldsTheRecordAndTheCountersTogether) {
  Load();
  // Just the record is given the 1000, yet both sides end at 1000 + 50 + 5 = 1055: the adders
  // build on the record and copy the sum to the live field.
  record().Jj() = 1000;
  ui->JamAdd(50);
  ui->JamBuy(5);
  ui->RelicBuy(3);
  EXPECT_EQ(ui->totaljj, 1055);
  EXPECT_EQ(record().Jj(), 1055);
  EXPECT_EQ(TextOf(ui->Totaljj), "1,055");
  EXPECT_EQ(ui->totaljr, record().Jr());
  EXPECT_EQ(TextOf(ui->Totaljr), std::to_string(record().Jr()));

  // The dungeon writes the record itself and only then asks for the live fields.
  record().Jc() = 900.5;
  record().Jr() = 77;
  ui->DuengonCoinAdd();
  EXPECT_DOUBLE_EQ(ui->totalCoin, 900.5);
  EXPECT_EQ(ui->totaljr, 77);
}

TEST_F(Wallet, ASecondMessageWithinTheShowingReplacesTheTextAndRestartsTheHide) {
  Load();
  ui->ThomasTextChange("thomas", "negold");
  EXPECT_TRUE(Shown(ui->thomasText));
  EXPECT_EQ(BubbleText(ui->thomasText), "Not enough gold!");
  Seconds(0.5);
  ui->ThomasTextChange("thomas", "nejr");
  // Now 1.1 s after the first message but 0.6 s after the second. A hide still pending from the
  // first would already have closed the bubble.
  Seconds(0.6);
  EXPECT_TRUE(Shown(ui->thomasText)) << "0.7 s count from the second message";
  EXPECT_EQ(BubbleText(ui->thomasText), "Not enough runes!");
  Seconds(0.15);
  EXPECT_FALSE(Shown(ui->thomasText));
  EXPECT_FALSE(Shown(ui->varlanText)) << "the knight's bubble is another one";

  // An unknown speaker opens no bubble at all, instead of falling back to one of the two.
  ui->ThomasTextChange("nobody", "negold");
  EXPECT_FALSE(Shown(ui->thomasText));
  EXPECT_FALSE(Shown(ui->varlanText));
}

TEST_F(Wallet, TheStoreNoticeShowsForTwoSeconds) {
  Load();
  ui->StoreTextChange("nejj");
  EXPECT_EQ(BubbleText(ui->storeText), "Not enough jewels!");
  // The checks at 1.9 s and 2.05 s enclose the two seconds and leave room for whole frames.
  Seconds(1.9);
  EXPECT_TRUE(Shown(ui->storeText));
  Seconds(0.15);
  EXPECT_FALSE(Shown(ui->storeText));
}

TEST_F(Wallet, StartUpLoadsTheWalletAndTheDayFromTheRecord) {
  SaveFirst([](SaveData& data) {
    data.Jc() = 4321.25;
    data.Jr() = 12;
    data.Js() = 7;
    data.level[98] = 2;  // the one-time clover grant is paid
    data.Day() = 9;
  });
  Load();
  EXPECT_DOUBLE_EQ(ui->totalCoin, 4321.25);
  EXPECT_EQ(TextOf(ui->Totalcoin), "4,321");
  EXPECT_EQ(TextOf(ui->Totaljr), "12");
  EXPECT_EQ(TextOf(ui->clover), "7 / 50");
  EXPECT_EQ(gm->Day, 9);
}

}  // namespace
}  // namespace game::testing
