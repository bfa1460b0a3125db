/*
 * Hits a fresh goblin with the knight's weapon for several sets of owned and worn costumes, and
 * reads the damage as the health missing from 10000.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/support/DamageHelpers.h"

namespace game::testing {
namespace {

using CostumeDamage = DamageScene;

TEST_F(CostumeDamage, OwningTheKnightsFirstCostumeAddsFivePercentWhateverHeWears) {
  LoadBattle();
  record().level[0] = 10;
  const struct {
    std::vector<bool> owned;
    std::string worn;
    float damage;
  } cases[] = {{{true, false, false, false, false, false}, "varlan_0", 100.0f},
               {{true, true, false, false, false, false}, "varlan_0", 105.0f},
               {{true, true, false, false, false, false}, "varlan_3", 105.0f},
               {{true, true, true, false, false, false}, "varlan_1", 115.5f}};
  for (const auto& c : cases) {
    record().varlanCostumeBuy = c.owned;
    record().varlanCoustumeName = c.worn;
    // Clears the bonuses of the case before, so the check starts from zero.
    gm->varlanCosDamage.assign(6, 0.0f);
    gm->VarlanCostumeCheck();
    monster& m = Goblin();
    m.starget = true;
    Hit(m, "weapon");
    // The last case is a product, 100 * 1.05 * 1.10 = 115.5, where a sum would give 115.
    EXPECT_FLOAT_EQ(10000.0f - m.Mhp, c.damage) << c.worn;
  }
}

}  // namespace
}  // namespace game::testing
