#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"
#include "tests/app/HeadlessRun.h"

namespace {

using nlohmann::json;

using BattleScenario = castle::testing::HeadlessRun;

// A new player leaves Auto Attack off and swings the knight's sword with the attack button
// four times a second for as long as goblins come within his reach (about 12 s to the end).
TEST_F(BattleScenario, PressingTheAttackButtonTheKnightHoldsTheGateThroughDayOne) {
  std::string script = "0.5 click Canvas/StartPanel\n";
  for (int quarter = 12 * 4; quarter < 91 * 4; ++quarter) {
    script += std::to_string(quarter / 4.0) + " click Canvas/AttackButton\n";
    if (quarter == 85 * 4) script += "85 dump " + At("late.json") + "\n";
  }
  ASSERT_EQ(Play(94, script), castle::kExitOk) << err.str();

  const json late = Dump("late.json");
  EXPECT_FALSE(late["record"]["autoCheck"]);
  EXPECT_EQ(late["live"]["game"]["Day"], 1);
  EXPECT_EQ(late["live"]["castle"]["cHp"], late["live"]["castle"]["maximum"])
      << "no goblin got past the knight to the gate";
  EXPECT_GT(late["record"]["monsterReward"][1].get<int>(), 50) << "goblins killed by day's end";

  const json end = Dump("end.json");
  const auto& log = end["log"];
  EXPECT_EQ(std::count(log.begin(), log.end(), "game over"), 0) << log.dump();
  EXPECT_EQ(end["live"]["game"]["Day"], 2);
  engine::Log quiet;
  quiet.SetEchoToStderr(false);
  const auto onDisk = game::SaveSystem::LoadGame(dir / "data" / "currentinfo.dat", quiet);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->Day(), 2) << "day 1 cleared and saved";
}

// Day 1 brings only goblin shamans, which stop at a random point short of the gate and throw.
TEST_F(BattleScenario, ThrowersStopShortOfTheGateAndHitTheCastleOnlyWithTheirMissiles) {
  UseContentCopy([](const std::filesystem::path& content) {
    json table = Read(content / "levels.json");
    table["levelItems"][0]["monsterList"] = {"2_goblinShaman"};
    Write(content / "levels.json", table);
  });
  ASSERT_EQ(Play(30, "0.5 click Canvas/StartPanel\n"), castle::kExitOk) << err.str();

  const json end = Dump("end.json");
  const json& monsters = end["live"]["spawner"]["monsters"];
  int standing = 0;
  for (const json& m : monsters) {
    EXPECT_EQ(m["name"], "2_goblinShaman");
    // Each stops where its draw in [0, 2] says, give or take the frames it takes to stand.
    EXPECT_GT(m["x"].get<float>(), -0.1f) << "far from the gate at x = -2.2";
    standing += m["x"].get<float>() < 2.0f;
  }
  EXPECT_GT(standing, 3);
  EXPECT_LT(end["live"]["castle"]["cHp"].get<float>(),
            end["live"]["castle"]["maximum"].get<float>())
      << "their missiles reach the castle";
}

}  // namespace
