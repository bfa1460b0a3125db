/*
 * Pushes counters, levels, prices, rewards and the day to the edge of their number types and
 * checks that they stop there. The main test is a table of cases run one after another on a single
 * loaded scene: each prepares the record just below or at the limit, performs one action and reads
 * the stored value back. The others check value conversions directly, a damage text, the gold of a
 * coin and the day saved after a clear. The start values are chosen so that a plain 32-bit result
 * would just overflow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "game/common/Saturate.h"
#include "game/economy/Achieve.h"
#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

// 2,147,483,647, the highest value of a signed 32-bit number.
constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();

// Long play or an edited save can bring a 32-bit counter, level or price to its limit: it stays
// there, never wrapping to a negative price that pays the player or a negative day.
using Limits = EconomyScene;

TEST_F(Limits, StoredCountersStopAtTheTopInsteadOfWrapping) {
  // One row of the table. setUp also receives the interface, because runes and jewels are kept
  // there as well as in the record and both have to start equal.
  struct Case {
    const char* what;
    std::function<void(SaveData&, uiManger&)> setUp;
    std::function<void(uiManger&)> act;
    std::function<std::int32_t(const SaveData&)> stored;
  };
  const Case cases[] = {
      {"gold price: level 42,949,673 x 50",
       [](SaveData& d, uiManger&) {
         // Buying raises this to 42,949,673, and 42,949,673 x 50 = 2,147,483,650 is 3 above the
         // limit. The price is set to 0 so the purchase goes through whatever gold there is.
         d.level[0] = 42'949'672;
         d.levelCost[0] = 0;
       },
       [](uiManger& ui) { ui._Upgrade(0, {}); }, [](const SaveData& d) { return d.levelCost[0]; }},
      {"gold level at the top",
       [](SaveData& d, uiManger&) {
         // Here the level itself is at the limit, so adding one must leave it unchanged.
         d.level[1] = kTop;
         d.levelCost[1] = 0;
       },
       [](uiManger& ui) { ui._Upgrade(1, {}); }, [](const SaveData& d) { return d.level[1]; }},
      {"soldier price",
       [](SaveData& d, uiManger&) {
         d.soldierLevel[2] = 42'949'672;
         d.soldierLevelCost[2] = 0;
       },
       [](uiManger& ui) { ui.SoldierUpgrade(2, {}); },
       [](const SaveData& d) { return d.soldierLevelCost[2]; }},
      {"relic price",
       [](SaveData& d, uiManger&) {
         d.relicsLevel[0] = 42'949'672;
         d.relicsLevelCost[0] = 0;
       },
       [](uiManger& ui) { ui.RelicUpgrade(0, {}); },
       [](const SaveData& d) { return d.relicsLevelCost[0]; }},
      {"pet souls needed: 10 x level 214,748,365",
       [](SaveData& d, uiManger&) {
         // The next level, 214,748,365, times 10 gives 2,147,483,650, again just past the limit.
         d.petDown_Level[0] = 214'748'364;
         d.petDown_LevelCost[0] = 0;
       },
       [](uiManger& ui) { ui.PetGUpgrade(0, {}, 10); },
       [](const SaveData& d) { return d.petDown_LevelCost[0]; }},
      {"accessory pieces needed",
       [](SaveData& d, uiManger&) {
         d.accesLevel[1] = 214'748'364;
         d.accesLevelCost[1] = 0;
       },
       [](uiManger& ui) { ui.AcceUpgrade(1, {}, 10); },
       [](const SaveData& d) { return d.accesLevelCost[1]; }},
      {"rune pickup", [](SaveData& d, uiManger& ui) { d.Jr() = ui.totaljr = kTop; },
       [](uiManger& ui) { ui.CoinGet("relic"); }, [](const SaveData& d) { return d.Jr(); }},
      {"rune reward", [](SaveData& d, uiManger& ui) { d.Jr() = ui.totaljr = kTop - 2; },
       [](uiManger& ui) { ui.RelicBuy(5); }, [](const SaveData& d) { return d.Jr(); }},
      {"jewel reward", [](SaveData& d, uiManger& ui) { d.Jj() = ui.totaljj = kTop; },
       [](uiManger& ui) { ui.JamAdd(50); }, [](const SaveData& d) { return d.Jj(); }},
      {"clover pickup", [](SaveData& d, uiManger&) { d.Js() = kTop; },
       [](uiManger& ui) { ui.CoinGet("clover"); }, [](const SaveData& d) { return d.Js(); }},
      {"purchases for the active quest",
       [](SaveData& d, uiManger&) {
         // Makes quest 2 the active one, as purchases are counted for the active quest.
         d.nowAchieve = {2, 0};
         d.AchievePoint[2] = kTop;
       },
       [](uiManger& ui) { ui.UpgradeReward(2); },
       [](const SaveData& d) { return d.AchievePoint[2]; }},
      {"grants for the buff quest",
       [](SaveData& d, uiManger&) {
         // The quest must still be open for a grant to count towards it.
         d.AchieveDone[17] = false;
         d.AchievePoint[17] = kTop;
       },
       [](uiManger&) { gameManger::instance->AdsAchieve(0); },
       [](const SaveData& d) { return d.AchievePoint[17]; }},
  };
  Load();
  // The cases share one record, so a new row must set each value it depends on and not assume the
  // starting ones.
  for (const Case& c : cases) {
    c.setUp(record(), *ui);
    c.act(*ui);
    EXPECT_EQ(c.stored(record()), kTop) << c.what;
    EXPECT_GE(ui->totalCoin, 0.0) << c.what;
    // A counter stopped in only one of its two places would leave the screen and the save apart.
    EXPECT_EQ(ui->totaljr, record().Jr()) << c.what;
    EXPECT_EQ(ui->totaljj, record().Jj()) << c.what;
  }
  // The first case left this level at 42,949,673 with its price at the limit. The call returns
  // both unchanged, so nothing was bought.
  EXPECT_EQ(ui->_Upgrade(0, {}), (uiManger::LevelPrice{"42949673", "2147483647"}));
}

TEST(LimitsOfValues, QuestRewardsAndShownNumbersStopAtTheTop) {
  // The reward is (n + 1) x 100: 21,474,836 x 100 = 2,147,483,600 still fits, while the next value
  // would be 2,147,483,700 and is held at the limit. For kTop even the + 1 would overflow in 32
  // bits.
  EXPECT_EQ(Achieve::Reward(21'474'835), 2'147'483'600);
  EXPECT_EQ(Achieve::Reward(21'474'836), kTop);
  EXPECT_EQ(Achieve::Reward(kTop), kTop);
  // Converting a double outside the range of a 64-bit integer is undefined in C++, so both ends,
  // infinity and NaN need a defined result; NaN gives 0.
  const struct {
    double value;
    std::int64_t whole;
  } cases[] = {{1e19, std::numeric_limits<std::int64_t>::max()},
               {-1e30, std::numeric_limits<std::int64_t>::min()},
               {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
               {std::numeric_limits<double>::quiet_NaN(), 0},
               {123456.0, 123456},
               {-7.0, -7}};
  for (const auto& c : cases)
    EXPECT_EQ(SaturatedWhole(c.value), c.whole) << c.value;
}

TEST_F(Limits, ADamageNumberBeyondTheLimitIsShownAtTheLimit) {
  Load();
  // The scene's templates have no text control, so this slot gets one before the effect is made
  // from it.
  spawner->effectPrefabs[35]->AddComponent<engine::Text>();
  // 1e20 is more than a 64-bit integer holds, so the text shows the largest one instead.
  spawner->DamageEffect("cri", 35, 0, 0, 1e20f, false);
  ASSERT_FALSE(spawner->effectObjList.empty());
  EXPECT_EQ(TextOf(spawner->effectObjList.back()), "9223372036854775807");
}

// The gold of a coin is the day's base gold in single precision; only the product of the two
// whole numbers is taken wider.
TEST_F(Limits, ACoinOfADayPastTheLimitPaysItsFullAmount) {
  Load();
  // 429,496,730 x 10 = 4,294,967,300 does not fit in 32 bits and would wrap round to a tiny
  // amount.
  gm->Day = 429'496'730;
  EXPECT_FLOAT_EQ(ui->CoinAmount(), 4'294'967'300.0f);
  record().buffToggle[0] = true;
  EXPECT_FLOAT_EQ(ui->CoinAmount(), 4'294'967'300.0f * 1.5f);
  gm->Day = 7;
  // The buff is still on from above: 7 x 10 x 1.5 = 105.
  EXPECT_EQ(ui->CoinAmount(), 105.0f) << "below the limit nothing changes";
}

TEST_F(Limits, ClearingTheLastDayKeepsTheDayAtTheTopAndSavesIt) {
  Load();
  record().Day() = kTop;
  gm->Day = kTop;
  eventManger::instance->StageClear();
  // Leaves time for the clear to move on to the next day, which must stay at the limit.
  Seconds(0.6);
  EXPECT_EQ(gm->Day, kTop);
  // Read back from disk, so the check covers the saved file and not just the record in memory.
  const auto onDisk = SaveSystem::LoadGame(world);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->Day(), kTop);
}

}  // namespace
}  // namespace game::testing
