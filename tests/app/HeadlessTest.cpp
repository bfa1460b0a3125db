#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "game/persistence/NrbfString.h"
#include "tests/app/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs of the headless runner itself: bad scripts, the dump.
class HeadlessTest : public castle::testing::HeadlessRun {
 protected:
  // The 10 s are only an upper limit; a quit line ends the run sooner.
  int Run(const std::string& script) { return Play(10, script); }
};

TEST_F(HeadlessTest, BadScriptLineStopsWithStatusTwoBeforeAnythingRuns) {
  // The first line is valid and would quit at 1 s with a good status. Status 2 therefore shows
  // that the whole script is checked before its first line is carried out.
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
  // mid.json is asked for by the script, while end.json is the runner's own and must be there
  // although the quit at 4 s comes before the 10 s are up.
  for (const char* name : {"mid.json", "end.json"}) {
    std::ifstream in(dir / name);
    ASSERT_TRUE(in) << name;
    const auto dump = nlohmann::json::parse(in);
    EXPECT_TRUE(dump.contains("record"));
    EXPECT_TRUE(dump["live"].is_object());
    EXPECT_TRUE(dump["log"].is_array());
  }
}

// Under the logo the screenshot's frame draws the logo alone; once it goes the whole start
// screen is drawn, its pictures made while the logo showed.
TEST_F(HeadlessTest, TheLogosFrameDrawsNothingUnderItAndTheStartScreenEverything) {
  // Each screenshot has a dump at the same second, so that the render figures read below belong to
  // the frame that was drawn for the picture.
  ASSERT_EQ(
      Play(3, "0.5 screenshot " + At("logo.png") + "\n0.5 dump " + At("logo.json") +
                  "\n2.5 screenshot " + At("start.png") + "\n2.5 dump " + At("start.json") + "\n"),
      0)
      << err.str();
  const json logo = Dump("logo.json")["live"]["render"];
  const json start = Dump("start.json")["live"]["render"];
  EXPECT_EQ(logo["renderer"], "software");
  EXPECT_GT(logo["hiddenSteps"].get<int>(), 0);
  EXPECT_EQ(logo["drawnSprites"], 0);
  EXPECT_EQ(start["hiddenSteps"], 0);
  EXPECT_GT(start["drawnSprites"].get<int>(), 10);
  EXPECT_GT(start["picturesMade"].get<int>(), logo["picturesMade"].get<int>() + 10);
}

TEST_F(HeadlessTest, PauseOrQuitBeforeTheFirstFrameEndsCleanlyWithTheSaveWritten) {
  struct Case {
    const char* name;
    double seconds;
    const char* script;
  };
  const Case cases[] = {
      {"no-seconds", 0, ""},
      {"quit-at-once", 10, "0 quit\n"},
      {"pause-at-once", 1, "0 pause\n"},
  };
  for (const Case& c : cases) {
    // With a data folder of its own each case is a first start, and a backup found there can't
    // come from the case before.
    options.dataDir = dir / c.name;
    ASSERT_EQ(Play(c.seconds, c.script), castle::kExitOk) << c.name << ": " << err.str();
    // The file the first start created, then the save of the quit (and of the pause) over it.
    EXPECT_TRUE(fs::exists(*options.dataDir / "currentinfo.dat")) << c.name;
    EXPECT_TRUE(fs::exists(*options.dataDir / "currentinfo.dat.bak")) << c.name;
  }
}

TEST_F(HeadlessTest, ScriptAndSecondsCountTheRunsClockWhileTheFallingCastleSlowsTheGame) {
  // A castle of level 1 falls on day 1, and its fall runs the game at half speed for a second.
  UseStartRecord([](json& record) {
    record["level"][1] = 1;
    record["level"][2] = 1;
  });
  ASSERT_EQ(Play(100, "0.5 click Canvas/StartPanel\n90 dump " + At("late.json") + "\n"),
            castle::kExitOk)
      << err.str();
  const json late = Dump("late.json");
  const json end = Dump("end.json");
  ASSERT_TRUE(end["live"]["castle"]["gameOver"]) << "the castle fell";
  // Were script times counted in game seconds, a line after the fall would come a second late, and
  // this dump would read 91.
  EXPECT_DOUBLE_EQ(late["live"]["run"]["seconds"].get<double>(), 90.0);
  EXPECT_DOUBLE_EQ(end["live"]["run"]["seconds"].get<double>(), 100.0);
  EXPECT_NEAR(end["live"]["run"]["gameSeconds"].get<double>(), 99.0, 0.02)
      << "two seconds of the run at half speed are one second of the game";
  // The slowing has to end by itself; a scale left at half would go on delaying the game for the
  // rest of the run.
  EXPECT_EQ(end["live"]["run"]["timeScale"], 1.0);
}

TEST_F(HeadlessTest, AClockJumpPastTheYear9999StopsWithStatusTwo) {
  options.clock = castle::ParseClockText("9999-12-30 12:00:00");
  EXPECT_EQ(Run("1 clock +24h\n2 clock +24h\n"), castle::kExitUsage);
  EXPECT_NE(err.str().find("script line 2: the clock advance \"+24h\" leaves the years 1 to 9999"),
            std::string::npos)
      << err.str();
}

// A dump in the frame a scene is loaded, or before the first frame, finds components that have
// not started yet: it leaves their figures out rather than read what their Start sets up.
TEST_F(HeadlessTest, ADumpInAnyFrameAroundASceneReloadIsWritten) {
  struct Case {
    const char* name;
    const char* script;  // the steps that lead to the reload
    int firstFrame;      // the frames dumped, at 60 frames a second
    int lastFrame;
    const char* newScene;  // a record field that shows the scene after the reload
    json newValue;
  };
  const Case cases[] = {
      {"start", "", 0, 3, nullptr, nullptr},
      {"language",
       "1 click Canvas/OptionsButton\n"
       "1.3 click Overlay/OptionPanel/Window/LanguageButton\n"
       "1.5 click Overlay/LangPanel/Window/Spanish\n",
       172, 188, "langCode", "Spanish"},
      {"cloud",
       "1 click Canvas/OptionsButton\n"
       "1.3 click Overlay/OptionPanel/Window/ServicesButton\n"
       "2 click Overlay/ServicePanel/Window/CloudSave\n"
       "2.2 click Canvas/Journal/DailyButton\n"
       "2.4 click Overlay/DailyPanel/Window/Slot1\n"
       "2.6 click Overlay/DailyPanel/Window/CloseButton\n"
       "2.8 click Overlay/ServicePanel/Window/CloudLoad\n"
       "3.1 click Overlay/CloudPanel/Window/UseCloud\n",
       268, 284, "_jj", 300},
  };
  for (const Case& c : cases) {
    std::ostringstream script;
    script << c.script << std::setprecision(17);
    for (int f = c.firstFrame; f <= c.lastFrame; ++f)
      script << f / 60.0 << " dump " << At(std::string(c.name) + std::to_string(f) + ".json")
             << "\n";
    options.dataDir = dir / c.name;
    ASSERT_EQ(Play(c.lastFrame / 60.0 + 0.5, script.str()), castle::kExitOk)
        << c.name << ": " << err.str();
    bool reloaded = c.newScene == nullptr;
    for (int f = c.firstFrame; f <= c.lastFrame; ++f) {
      const json dump = Dump(std::string(c.name) + std::to_string(f) + ".json");
      EXPECT_TRUE(dump["live"].is_object()) << c.name << " frame " << f;
      if (c.newScene && dump["record"].is_object() && dump["record"][c.newScene] == c.newValue)
        reloaded = true;
    }
    EXPECT_TRUE(reloaded) << c.name << ": the dumps reach the reloaded scene";
  }
}

TEST_F(HeadlessTest, ALogLineWithHalfACharacterStillGivesAReadableDump) {
  // The JSON parser's complaint about this save quotes only the first byte of the syllable.
  fs::create_directories(*options.dataDir);
  std::ofstream(*options.dataDir / "currentinfo.dat", std::ios::binary)
      << game::nrbf::WrapString(R"({"_day": 한})");
  ASSERT_EQ(Play(1, ""), castle::kExitOk) << err.str();
  // The syllable takes three bytes in UTF-8, and its first byte alone is not valid text. The JSON
  // library by default throws when it writes such a string, so one log line could cost the whole
  // dump; the stray byte has to arrive as U+FFFD.
  const json end = Dump("end.json");
  const auto& log = end["log"];
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const json& line) {
    return line.get<std::string>().find("\"_day\": \uFFFD'") != std::string::npos;
  })) << log.dump();
  // The log file is read as raw bytes, to show that the same replacement was made there and not
  // only in the dump.
  std::ostringstream file;
  file << std::ifstream(*options.dataDir / "log.txt", std::ios::binary).rdbuf();
  EXPECT_NE(file.str().find("\"_day\": \uFFFD'"), std::string::npos) << file.str();
}

}  // namespace
