#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A new player presses start and lets the knight and the archer fight three days.
TEST(HeroesScenario, TheHeroesClearTheFirstThreeDaysOfANewGame) {
  const fs::path dir = fs::temp_directory_path() / "castle-heroes-three-days";
  fs::remove_all(dir);
  fs::create_directories(dir);
  castle::Options options;
  options.headless = true;
  options.dataDir = dir / "data";
  options.script = dir / "script.txt";
  options.dump = dir / "end.json";
  options.seconds = 3 * 92.0 + 1.0;
  std::ofstream(*options.script) << "0.5 click Canvas/StartPanel\n"
                                    "1 toggle Canvas/AutoAttack on\n"
                                    "40 dump "
                                 << (dir / "day1.json").string() << "\n";
  std::ostringstream out, err;
  ASSERT_EQ(castle::RunHeadless(options, out, err), castle::kExitOk) << err.str();

  const json day1 = json::parse(std::ifstream(dir / "day1.json"));
  const auto& kills = day1["record"]["monsterReward"];
  EXPECT_GT(kills[1].get<int>(), 10) << "the heroes have killed goblins by mid-day";
  EXPECT_TRUE(day1["record"]["autoCheck"]) << "auto attack is on and saved in the record";

  const json end = json::parse(std::ifstream(dir / "end.json"));
  const auto& log = end["log"];
  EXPECT_EQ(std::count(log.begin(), log.end(), "game over"), 0) << log.dump();
  EXPECT_EQ(end["live"]["game"]["Day"], 4);
  engine::Log quiet;
  quiet.SetEchoToStderr(false);
  const auto onDisk = game::SaveSystem::LoadGame(dir / "data" / "currentinfo.dat", quiet);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->Day(), 4);
  fs::remove_all(dir);
}

}  // namespace
