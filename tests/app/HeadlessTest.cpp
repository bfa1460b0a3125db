#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/app/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;

// Runs of the headless runner itself: bad scripts, the dump.
class HeadlessTest : public castle::testing::HeadlessRun {
 protected:
  int Run(const std::string& script) { return Play(10, script); }
};

TEST_F(HeadlessTest, BadScriptLineStopsWithStatusTwoBeforeAnythingRuns) {
  EXPECT_EQ(Run("1 quit\n2 fly away\n"), castle::kExitUsage);
  EXPECT_NE(err.str().find("script line 2: unknown action \"fly\""), std::string::npos)
      << err.str();
}

TEST_F(HeadlessTest, ClickOnAMissingObjectStopsWithStatusTwo) {
  EXPECT_EQ(Run("0.5 click Canvas/Nothing\n"), castle::kExitUsage);
  EXPECT_NE(err.str().find("script line 1: no object at \"Canvas/Nothing\""), std::string::npos)
      << err.str();
}

TEST_F(HeadlessTest, DumpIsOneJsonObjectWithRecordLiveAndLog) {
  ASSERT_EQ(Run("0.5 dump " + (dir / "mid.json").string() + "\n1 pause\n3 resume\n4 quit\n"),
            castle::kExitOk)
      << err.str();
  for (const char* name : {"mid.json", "end.json"}) {
    std::ifstream in(dir / name);
    ASSERT_TRUE(in) << name;
    const auto dump = nlohmann::json::parse(in);
    EXPECT_TRUE(dump.contains("record"));
    EXPECT_TRUE(dump["live"].is_object());
    EXPECT_TRUE(dump["log"].is_array());
  }
}

}  // namespace
