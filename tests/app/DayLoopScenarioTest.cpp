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

// Plays the real battle scene headless with a script and reads back the dumps it wrote.
class DayLoopScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("castle-scenario-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    options.headless = true;
    options.dataDir = dir / "data";
  }
  void TearDown() override { fs::remove_all(dir); }

  // A copy of the game's content whose starting record is changed by `edit`.
  void UseContentWith(const std::function<void(json&)>& edit) {
    const fs::path content = dir / "content";
    fs::copy(fs::path(CASTLE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    json record = json::parse(std::ifstream(content / "start_record.json"));
    edit(record);
    std::ofstream(content / "start_record.json") << record.dump();
    options.content = content;
  }

  int Play(double seconds, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    options.script = dir / "script.txt";
    options.seconds = seconds;
    options.dump = dir / "end.json";
    std::ostringstream out;
    return castle::RunHeadless(options, out, err);
  }

  json Dump(const std::string& name) { return json::parse(std::ifstream(dir / name)); }
  std::string At(const std::string& name) { return (dir / name).string(); }

  fs::path dir;
  castle::Options options;
  std::ostringstream err;
};

TEST_F(DayLoopScenario, AWeakCastleFallsOnDayOneAndTheSurvivorsWalkThrough) {
  // A castle and an archer of level 1, and the knight without auto attack.
  UseContentWith([](json& record) {
    record["level"][1] = 1;
    record["level"][2] = 1;
  });
  ASSERT_EQ(Play(100,
                 "0.5 click Canvas/StartPanel\n"
                 "20 dump " +
                     At("midday.json") + "\n"),
            castle::kExitOk)
      << err.str();
  const json midday = Dump("midday.json");
  EXPECT_TRUE(midday["live"]["game"]["gameStart"]);
  EXPECT_FALSE(midday["live"]["spawner"]["monsters"].empty()) << "monsters are on the way";

  const json end = Dump("end.json");
  const auto& log = end["log"];
  EXPECT_EQ(std::count(log.begin(), log.end(), "game over"), 1) << log.dump();
  EXPECT_TRUE(end["live"]["castle"]["gameOver"]);
  EXPECT_FALSE(end["live"]["game"]["gameStart"]);
  EXPECT_TRUE(end["live"]["game"]["coinGameOver"]);
  EXPECT_TRUE(end["live"]["spawner"]["monsters"].empty())
      << "the survivors walked through the open gate and are gone";
  EXPECT_EQ(end["record"]["_day"], 1);
}

TEST_F(DayLoopScenario, AStrongCastleClearsDayOneAndDayTwoStartsStronger) {
  UseContentWith([](json& record) { record["level"][2] = 100; });
  ASSERT_EQ(Play(97,
                 "0.5 click Canvas/StartPanel\n"
                 "90.5 dump " +
                     At("before.json") +
                     "\n"
                     "92 dump " +
                     At("advanced.json") + "\n"),
            castle::kExitOk)
      << err.str();
  const json before = Dump("before.json");
  EXPECT_EQ(before["live"]["game"]["Day"], 1);
  EXPECT_FALSE(before["live"]["castle"]["gameOver"]);

  const json advanced = Dump("advanced.json");
  EXPECT_EQ(advanced["live"]["game"]["Day"], 2);
  EXPECT_EQ(advanced["live"]["game"]["savedDay"], 2);
  EXPECT_FALSE(advanced["live"]["game"]["gameStart"]) << "the next day waits 1.5 s";
  EXPECT_TRUE(advanced["live"]["spawner"]["monsters"].empty()) << "the day's monsters died";

  engine::Log log;
  log.SetEchoToStderr(false);
  const auto onDisk = game::SaveSystem::LoadGame(dir / "data" / "currentinfo.dat", log);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->Day(), 2) << "the file on disk says day 2";

  const json end = Dump("end.json");
  EXPECT_TRUE(end["live"]["game"]["gameStart"]);
  const auto& monsters = end["live"]["spawner"]["monsters"];
  ASSERT_FALSE(monsters.empty()) << "day 2 has begun releasing";
  for (const auto& m : monsters) {
    EXPECT_EQ(m["name"], "1_goblin");
    EXPECT_FLOAT_EQ(m["Mhp"].get<float>(), 80.0f) << "a goblin of day 2 has twice the health";
  }
}

}  // namespace
