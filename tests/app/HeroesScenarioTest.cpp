/*
 * Plays a new game for three days with the unchanged starting record, and checks in the final dump
 * and in the save on disk that the heroes won each day without the castle falling.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"
#include "tests/app/HeadlessRun.h"

namespace {

using HeroesScenario = castle::testing::HeadlessRun;

// A new player presses start, switches auto attack on and lets the knight and the archer fight.
TEST_F(HeroesScenario, TheHeroesClearTheFirstThreeDaysOfANewGame) {
  // A day takes about 92 s from its start to the next, so three days and a second to spare make
  // 277 s, which ends the run early in day 4.
  ASSERT_EQ(Play(3 * 92.0 + 1.0,
                 "0.5 click Canvas/StartPanel\n"
                 "1 toggle Canvas/AutoAttack on\n"
                 "40 dump " +
                     At("day1.json") + "\n"),
            castle::kExitOk)
      << err.str();

  const json day1 = Dump("day1.json");
  EXPECT_GT(day1["record"]["monsterReward"][1].get<int>(), 10)
      << "the heroes have killed goblins by mid-day";
  EXPECT_TRUE(day1["record"]["autoCheck"]) << "auto attack is on and saved in the record";

  const json end = Dump("end.json");
  const auto& log = end["log"];
  EXPECT_EQ(std::count(log.begin(), log.end(), "game over"), 0) << log.dump();
  EXPECT_EQ(end["live"]["game"]["Day"], 4);
  engine::Log quiet;
  quiet.SetEchoToStderr(false);
  const auto onDisk = game::SaveSystem::LoadGame(dir / "data" / "currentinfo.dat", quiet);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->Day(), 4);
}

}  // namespace
