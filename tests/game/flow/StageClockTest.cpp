/*
 * Watches the countdown of a day in the battle scene and its effect on monster releases and on the
 * end of the stage. Time is mostly advanced one frame at a time, because the rules speak of the
 * exact frame on which the bar changes.
 */
#include <gtest/gtest.h>

#include "tests/game/support/BattleScene.h"

namespace game::testing {
namespace {

using StageClock = BattleScene;

TEST_F(StageClock, ReleasesStopWhenTheBarReadsNineAndStageClearComesOnceAfterZero) {
  Load();
  int clears = 0;
  eventManger::instance->stageClear.Add(&clears, [&](const std::string&) { ++clears; });
  eventManger::instance->GameStart();
  EXPECT_FLOAT_EQ(clockObject->BarValue(), 90.0f);
  Seconds(1.5);
  ASSERT_TRUE(gm->gameStart);
  while (clockObject->BarValue() > 10.0f)
    Frames(1);
  EXPECT_FALSE(spawner->spawnOff) << "releases go on while the bar shows 10";
  while (clockObject->BarValue() > 9.0f)
    Frames(1);
  EXPECT_TRUE(spawner->spawnOff) << "and stop on the frame it first shows 9";
  while (clockObject->BarValue() > 0.0f)
    Frames(1);
  EXPECT_EQ(clears, 0);
  Frames(1);
  EXPECT_EQ(clears, 1) << "raised on the frame after the bar reads 0";
  gm->gameStart = false;  // hold the next day back: the bar would stay 0
  // The timer is held at zero for 30 more frames to show that the event is not raised again.
  clockObject->myTimer = 0;
  Frames(30);
  EXPECT_EQ(clears, 1);
}

TEST_F(StageClock, TheLastMonsterOfADayCutsTheClockToTwoSeconds) {
  Load();
  eventManger::instance->GameStart();
  Seconds(2.6);  // the first monster is out
  ASSERT_EQ(LiveMonsters(), 1u);
  // The cut only shortens: 20 s become 2 s, while 1.5 s stay as they are.
  for (const auto& [left, expected] : {std::pair{20.0f, 2.0f}, std::pair{1.5f, 1.5f}}) {
    clockObject->myTimer = left;
    // The whole-second copy has to match the timer that was just changed by hand.
    clockObject->_myTimer = static_cast<int>(left);
    spawner->spawnOff = true;
    ASSERT_EQ(LiveMonsters(), 1u);
    monster* m = spawner->spawnObjList.back()->GetComponent<monster>();
    m->Mhp = 0;
    m->MonsterDead();
    EXPECT_FLOAT_EQ(clockObject->myTimer, expected) << left << " s left";
    // Releases resume so that the next case has a monster to kill.
    spawner->spawnOff = false;
    while (LiveMonsters() == 0)
      Frames(1);
  }
}

}  // namespace
}  // namespace game::testing
