/*
 * Checks that StageReward passes reached milestones on to the game services. The achievements are
 * named by index, so the unlock list shows which entries were chosen.
 */
#include <gtest/gtest.h>

#include "engine/services/TestGameServices.h"
#include "game/services/gpgManger.h"
#include "tests/game/support/BattleScene.h"

namespace game::testing {
namespace {

class MilestoneUnlock : public BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    // This must be set before Load, which calls it while building the scene.
    extra = [this](engine::World& w) {
      auto& g = w.CreateObject("Services").AddComponent<gpgManger>();
      g.client = &services;
      for (std::size_t i = 0; i < g.achievementIds.size(); ++i)
        g.achievementIds[i] = "milestone" + std::to_string(i);
    };
    services.signedIn = true;
    Load();
  }
  engine::TestGameServices services;
};

TEST_F(MilestoneUnlock, EachReachedMilestoneNotYetDoneUnlocksItsAchievement) {
  gm->Day = 4;
  gm->StageReward();
  EXPECT_TRUE(services.unlocked.empty());
  gm->Day = 15;
  record().AchieveDone[9] = true;  // the day-10 milestone was taken already
  gm->StageReward();
  // Day 15 reaches indexes 0 to 2, and index 1 drops out because AchieveDone[9] is set.
  EXPECT_EQ(services.unlocked, (std::vector<std::string>{"milestone0", "milestone2"}));
}

}  // namespace
}  // namespace game::testing
