/*
 * Kills a goblin with the sword under different active quests and checks that AchievePoint[0]
 * rises only when the active quest is 0.
 */
#include <gtest/gtest.h>

#include "tests/game/support/DamageHelpers.h"

namespace game::testing {
namespace {

using QuestKills = DamageScene;

TEST_F(QuestKills, AKillCountsOnlyWhileTheKillQuestIsActive) {
  LoadBattle();
  record().level[0] = 10;
  const struct {
    int active;
    int kills;
  } cases[] = {{2, 0}, {0, 1}, {7, 0}};
  for (const auto& c : cases) {
    record().nowAchieve = {c.active, 0};
    record().AchievePoint[0] = 0;
    // With 1 health, the goblin dies from a single sword hit.
    monster& m = Goblin(0.0f, 1.0f);
    m.starget = true;
    Hit(m, "weapon");
    Frames(1);
    EXPECT_EQ(record().AchievePoint[0], c.kills) << "active quest " << c.active;
  }
}

}  // namespace
}  // namespace game::testing
