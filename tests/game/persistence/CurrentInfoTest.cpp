#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/NrbfString.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/StartRecord.h"
#include "tests/game/persistence/TempFolder.h"

namespace {

using game::CurrentInfo;
using game::SaveData;
using game::SaveOutcome;
using game::SaveSystem;
namespace files = engine::files;

// A game scene holding only the save owner, on a data folder of its own.
class CurrentInfoScene : public ::testing::Test {
 protected:
  CurrentInfoScene() {
    world.SetPlatform(&platform);
    world.SetContent(engine::ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content"));
    world.log().SetEchoToStderr(false);
    world.RegisterScene("varlan", [](engine::World& w) {
      w.CreateObject("CurrentInfo").AddComponent<CurrentInfo>();
    });
  }

  CurrentInfo& Start() {
    world.log().ClearMemory();
    world.LoadSceneNow("varlan");
    auto* info = world.FindObjectOfType<CurrentInfo>();
    EXPECT_NE(info, nullptr);
    return *info;
  }

  static SaveData StartRecord() {
    const auto text = engine::ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content")
                          .Read(game::kStartRecordFile);
    return game::ReadStartRecord(text.value()).value();
  }

  static SaveData Progress(int day) {
    SaveData record = StartRecord();
    record._day = day;
    record._jc = 1500.25;
    record.soldierBuy[3] = true;
    return record;
  }

  bool Logged(const std::string& line) { return world.log().Count(line) > 0; }
  bool LoggedStartingWith(const std::string& prefix) {
    const auto& lines = world.log().Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }

  game::testing::TempFolder folder;
  engine::ManualClock clock;
  engine::Platform platform{folder.path(), clock, "English"};
  engine::World world;
  const std::filesystem::path file = folder / "currentinfo.dat";
  const std::filesystem::path backup = folder / "currentinfo.dat.bak";
};

TEST_F(CurrentInfoScene, FirstStartWritesTheStartingRecordAtOnce) {
  const CurrentInfo& info = Start();
  EXPECT_EQ(info.data, StartRecord());
  EXPECT_EQ(info.data._day, 1);
  EXPECT_EQ(info.loadOutcome(), SaveOutcome::kCreated);
  EXPECT_EQ(world.log().Lines(), std::vector<std::string>{"filecreate"});
  EXPECT_EQ(files::ReadAll(file), SaveSystem::ToFileBytes(StartRecord()));
  EXPECT_EQ(SaveSystem::SavePath(platform), file);
}

TEST_F(CurrentInfoScene, ExistingFileIsTheLiveRecord) {
  ASSERT_TRUE(SaveSystem::SaveGame(file, Progress(7), world.log()));
  const CurrentInfo& info = Start();
  EXPECT_EQ(info.data, Progress(7));
  EXPECT_EQ(info.loadOutcome(), SaveOutcome::kLoaded);
  EXPECT_EQ(world.log().Lines(), std::vector<std::string>{"Load form Saved Data"});
}

TEST_F(CurrentInfoScene, OlderFileKeepsItsProgressAndGetsMissingEntriesFromTheStartingRecord) {
  ASSERT_TRUE(files::WriteAll(file, game::nrbf::WrapString(R"({"_day":3,"level":[5,6]})")));
  const SaveData start = StartRecord();
  const CurrentInfo& info = Start();
  EXPECT_EQ(info.loadOutcome(), SaveOutcome::kLoaded);
  EXPECT_EQ(info.data._day, 3);
  ASSERT_EQ(info.data.level.size(), start.level.size());
  EXPECT_EQ(info.data.level[0], 5);
  EXPECT_EQ(info.data.level[1], 6);
  EXPECT_EQ(info.data.level[2], start.level[2]);
  EXPECT_EQ(info.data.level[98], 1);
  EXPECT_EQ(info.data.timeStr, start.timeStr);
  EXPECT_EQ(info.data.soldierLevel, start.soldierLevel);
  EXPECT_EQ(info.data.monsterReward, std::vector<std::int32_t>(100, 0));
  // Scalars the file lacks keep the constructed values, as a missing member always does.
  EXPECT_EQ(info.data._jj, 0);
  EXPECT_EQ(info.data.soldierName, "");
  EXPECT_TRUE(LoggedStartingWith("Save record lists completed from the starting record: "));
}

// Each kind of file that does not load, with the backup good, absent or bad as well.
TEST_F(CurrentInfoScene, UnreadableFileIsKeptAsideAndReplacedByTheBackupOrTheStartingRecord) {
  struct BadFile {
    const char* kind;
    std::string bytes;
  };
  const std::vector<BadFile> badFiles = {
      {"not MS-NRBF", R"({"_day":9})"},
      {"truncated", SaveSystem::ToFileBytes(Progress(9)).substr(0, 300)},
      {"root not a string", std::string("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00"
                                        "\x00\x00\x00\x00\x05\x01\x00\x00\x00\x0B",
                                        23)},
      {"bad UTF-8", game::nrbf::WrapString("{\"playerName\":\"\xC0\xAF\"}")},
      {"JSON does not parse", game::nrbf::WrapString(R"({"_day":9,)")},
      {"wrong type", game::nrbf::WrapString(R"({"_day":"9"})")},
      {"out of range", game::nrbf::WrapString(R"({"level":[1,4294967296]})")},
      {"non-finite number", game::nrbf::WrapString(R"({"_jc":-1e999})")},
  };
  const std::string goodBackup = SaveSystem::ToFileBytes(Progress(6));
  const std::string badBackup = game::nrbf::WrapString("[]");
  enum class Backup { kGood, kAbsent, kBad };
  for (const BadFile& bad : badFiles) {
    for (const Backup kind : {Backup::kGood, Backup::kAbsent, Backup::kBad}) {
      SCOPED_TRACE(std::string(bad.kind) + " with backup " + std::to_string(int(kind)));
      std::filesystem::remove_all(folder.path());
      std::filesystem::create_directories(folder.path());
      ASSERT_TRUE(files::WriteAll(file, bad.bytes));
      if (kind != Backup::kAbsent) {
        ASSERT_TRUE(files::WriteAll(backup, kind == Backup::kGood ? goodBackup : badBackup));
      }

      CurrentInfo& info = Start();
      EXPECT_TRUE(LoggedStartingWith("Save file did not load: "));
      EXPECT_TRUE(Logged("Kept the unreadable save file as " +
                         (folder / "currentinfo.dat.bad-1").string()));
      EXPECT_EQ(files::ReadAll(folder / "currentinfo.dat.bad-1"), bad.bytes);
      if (kind == Backup::kGood) {
        EXPECT_EQ(info.loadOutcome(), SaveOutcome::kLoadedBackup);
        EXPECT_EQ(info.data, Progress(6));
        EXPECT_TRUE(Logged("Loaded the backup save file " + backup.string()));
        EXPECT_EQ(files::ReadAll(file), goodBackup);
        EXPECT_EQ(files::ReadAll(backup), goodBackup);
      } else {
        EXPECT_EQ(info.loadOutcome(), SaveOutcome::kStartedOver);
        EXPECT_EQ(info.data, StartRecord());
        EXPECT_TRUE(Logged("Started again from the starting record"));
        EXPECT_EQ(files::ReadAll(file), SaveSystem::ToFileBytes(StartRecord()));
      }
      if (kind == Backup::kAbsent) {
        EXPECT_TRUE(Logged("No backup save file to load"));
      }
      if (kind == Backup::kBad) {
        EXPECT_TRUE(LoggedStartingWith("Backup save file did not load: "));
        EXPECT_EQ(files::ReadAll(folder / "currentinfo.dat.bak.bad-1"), badBackup);
      }

      // The next saves replace what was loaded; what was kept aside stays.
      const SaveData live = info.data;  // the next start destroys `info`
      ASSERT_TRUE(SaveSystem::SaveGame(world, live));
      ASSERT_TRUE(SaveSystem::SaveGame(world, live));
      EXPECT_EQ(files::ReadAll(folder / "currentinfo.dat.bad-1"), bad.bytes);
      EXPECT_EQ(Start().data, live);
    }
  }
}

TEST_F(CurrentInfoScene, KeptAsideFilesNeverOverwriteEarlierOnes) {
  ASSERT_TRUE(files::WriteAll(folder / "currentinfo.dat.bad-1", "first"));
  ASSERT_TRUE(files::WriteAll(file, "second"));
  Start();
  EXPECT_EQ(files::ReadAll(folder / "currentinfo.dat.bad-1"), "first");
  EXPECT_EQ(files::ReadAll(folder / "currentinfo.dat.bad-2"), "second");
}

TEST_F(CurrentInfoScene, SaveDeleteReloadsTheSceneOnTheStartingRecord) {
  ASSERT_TRUE(SaveSystem::SaveGame(file, Progress(8), world.log()));
  ASSERT_TRUE(SaveSystem::SaveGame(file, Progress(9), world.log()));
  Start().SaveDelete();
  EXPECT_TRUE(Logged("file delete"));
  EXPECT_FALSE(files::Exists(file));
  world.Frame(1.0 / 60.0);
  const CurrentInfo* fresh = world.FindObjectOfType<CurrentInfo>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->data, StartRecord());
  EXPECT_TRUE(Logged("filecreate"));
  EXPECT_EQ(files::ReadAll(file), SaveSystem::ToFileBytes(StartRecord()));
  // The deleted progress does not live on as a backup.
  EXPECT_FALSE(files::Exists(backup));
}

TEST_F(CurrentInfoScene, RecordIsPartOfTheStateDump) {
  CurrentInfo& info = Start();
  info.data.Day() = 12;
  info.data.Jc() += 3.5;
  const nlohmann::ordered_json dump = world.liveFigures().Collect();
  ASSERT_TRUE(dump.contains("record"));
  EXPECT_EQ(dump["record"].begin().key(), "_day");
  EXPECT_EQ(dump["record"]["_day"], 12);
  EXPECT_EQ(dump["record"]["_jc"], 3.5);
  EXPECT_EQ(dump["record"].size(), 67u);
}

}  // namespace
