/*
 * Kills goblins with weapon hits to check that a kill counts for its quest only while that quest
 * is active, and that full counters do not wrap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "tests/game/support/DamageHelpers.h"

namespace game::testing {
namespace {

using QuestKills = DamageScene;

TEST_F(QuestKills, AKillCountsOnlyWhileTheKillQuestIsActive) {
  LoadBattle();
  record().level[0] = 10;
  // The kill quest is number 0, so with quest 2 or 7 active the same kill leaves its points at 0.
  const struct {
    int active;
    int kills;
  } cases[] = {{2, 0}, {0, 1}, {7, 0}};
  for (const auto& c : cases) {
    record().nowAchieve = {c.active, 0};
    record().AchievePoint[0] = 0;
    monster& m = Goblin(0.0f, 1.0f);
    m.starget = true;
    Hit(m, "weapon");
    Frames(1);
    EXPECT_EQ(record().AchievePoint[0], c.kills) << "active quest " << c.active;
  }
}

TEST_F(QuestKills, KillCountersLoadedAtTheTopStayThere) {
  constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
  LoadBattle();
  record().level[0] = 10;
  record().nowAchieve = {0, 0};
  record().AchievePoint[0] = kTop;
  // One more kill would overflow a signed 32-bit counter. Filling all of them avoids depending on
  // the goblin's number.
  std::fill(record().monsterReward.begin(), record().monsterReward.end(), kTop);
  monster& m = Goblin(0.0f, 1.0f);
  m.starget = true;
  Hit(m, "weapon");
  Frames(1);
  EXPECT_EQ(record().AchievePoint[0], kTop);
  for (const std::int32_t kills : record().monsterReward)
    EXPECT_EQ(kills, kTop);
}

}  // namespace
}  // namespace game::testing
