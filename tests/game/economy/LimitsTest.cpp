/*
 * Pushes stored 32-bit counters, levels and prices to their top value through the interface's own
 * calls and checks that they stop there. A table drives most of it: each case prepares the record
 * and the interface, makes one purchase or pickup, and reads back one field. The cases share one
 * loaded scene, so what one leaves behind is still there for the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();

// Long play or an edited save can bring a 32-bit counter, level or price to its limit: it stays
// there, never wrapping to a negative price that pays the player or a negative day.
using Limits = EconomyScene;

TEST_F(Limits, StoredCountersStopAtTheTopInsteadOfWrapping) {
  struct Case {
    const char* what;
    std::function<void(SaveData&, uiManger&)> setUp;
    std::function<void(uiManger&)> act;
    std::function<std::int32_t(const SaveData&)> stored;
  };
  // Stored prices of 0 let the purchase through, so it is the next price that overflows: level
  // 42,949,672 becomes 42,949,673, and x 50 that is 2,147,483,650, three above the top. At 10 per
  // level the same happens at level 214,748,365.
  const Case cases[] = {
      {"gold price: level 42,949,673 x 50",
       [](SaveData& d, uiManger&) {
         d.level[0] = 42'949'672;
         d.levelCost[0] = 0;
       },
       [](uiManger& ui) { ui._Upgrade(0, {}); }, [](const SaveData& d) { return d.levelCost[0]; }},
      {"gold level at the top",
       [](SaveData& d, uiManger&) {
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
  };
  Load();
  for (const Case& c : cases) {
    // Runes and jewels are held in the record and in the interface totals, so the setup fills both
    // and both must stop at the same value.
    c.setUp(record(), *ui);
    c.act(*ui);
    EXPECT_EQ(c.stored(record()), kTop) << c.what;
    EXPECT_GE(ui->totalCoin, 0.0) << c.what;
    EXPECT_EQ(ui->totaljr, record().Jr()) << c.what;
    EXPECT_EQ(ui->totaljj, record().Jj()) << c.what;
  }
  // This uses what the first case left, level 42,949,673 at the top price. Nothing is bought, and
  // the call returns the unchanged level and price as text.
  EXPECT_EQ(ui->_Upgrade(0, {}), (uiManger::LevelPrice{"42949673", "2147483647"}));
}

// The gold of a coin is the day's base gold in single precision; only the product of the two
// whole numbers is taken wider.
TEST_F(Limits, ACoinOfADayPastTheLimitPaysItsFullAmount) {
  Load();
  // Day x 10 is 4,294,967,300, which is 4 more than 2^32, so a wrapped 32-bit product would pay 4
  // gold. The buff stays on for day 7: 7 x 10 x 1.5 = 105.
  gm->Day = 429'496'730;
  EXPECT_FLOAT_EQ(ui->CoinAmount(), 4'294'967'300.0f);
  record().buffToggle[0] = true;
  EXPECT_FLOAT_EQ(ui->CoinAmount(), 4'294'967'300.0f * 1.5f);
  gm->Day = 7;
  EXPECT_EQ(ui->CoinAmount(), 105.0f) << "below the limit nothing changes";
}

TEST_F(Limits, ClearingTheLastDayKeepsTheDayAtTheTopAndSavesIt) {
  Load();
  record().Day() = kTop;
  gm->Day = kTop;
  eventManger::instance->StageClear();
  // The clear gets 0.6 seconds to finish before the file is read back, so the day is checked on
  // disk as well as in memory.
  Seconds(0.6);
  EXPECT_EQ(gm->Day, kTop);
  const auto onDisk = SaveSystem::LoadGame(world);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->Day(), kTop);
}

}  // namespace
}  // namespace game::testing
