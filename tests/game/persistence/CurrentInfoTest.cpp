/*
 * Runs the save owner through real scene starts on a temporary data folder and checks what it
 * loads, logs, reports and leaves on disk. A test first puts a save file, a backup or an injected
 * file fault in place, then calls the fixture's start helper, which loads the scene and hands back
 * the new component. The live record, load outcome, held-saves state and one-time notice are
 * compared with expectations built from the shipped starting record. Many tests then save again or
 * start again, because a recovery counts only if it survives later writes. File faults outlive a
 * single call, so they have to be cleared before files are read back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/NrbfString.h"
#include "game/persistence/SaveRecovery.h"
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
  // Only registers the scene. Nothing loads until Start(), so a test can still place files and
  // inject faults that the component will meet on its first load.
  CurrentInfoScene() {
    world.SetPlatform(&platform);
    world.SetContent(engine::ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content"));
    world.log().SetEchoToStderr(false);
    world.RegisterScene("varlan", [](engine::World& w) {
      w.CreateObject("CurrentInfo").AddComponent<CurrentInfo>();
    });
  }

  // Clears the log first, so the log checks see this start alone and not the test's own setup
  // writes or an earlier start. Loading the scene again destroys the previous component: a
  // reference from one call must not be used after the next, and a record needed later has to be
  // copied.
  CurrentInfo& Start() {
    world.log().ClearMemory();
    world.LoadSceneNow("varlan");
    auto* info = world.FindObjectOfType<CurrentInfo>();
    EXPECT_NE(info, nullptr);
    return *info;
  }

  // Reads the same content folder that the world uses, so expectations follow the shipped starting
  // record and need no second copy of its values here.
  static SaveData StartRecord() {
    const auto text = engine::ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content")
                          .Read(game::kStartRecordFile);
    return game::ReadStartRecord(text.value()).value();
  }

  // Differs from the starting record in a whole number, a fraction and a list entry, so a start
  // that wrongly fell back shows up in the comparison. The day tells files apart: with 9 in the
  // save and 8 in the backup, the loaded day says which one was used.
  static SaveData Progress(int day) {
    SaveData record = StartRecord();
    record._day = day;
    record._jc = 1500.25;
    record.soldierBuy[3] = true;
    return record;
  }

  bool Logged(const std::string& line) { return world.log().Count(line) > 0; }
  // Searching backwards from position 0 can match only at the start of the line, which makes this
  // a prefix test. It suits lines that end in system error text or a long list.
  bool LoggedStartingWith(const std::string& prefix) {
    const auto& lines = world.log().Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }

  // Injected faults are not owned by the fixture, so they would reach the next test. Clearing them
  // here also covers a test that an ASSERT ended early.
  ~CurrentInfoScene() override { files::faults::Clear(); }

  // The order of these members matters. The platform is built from the folder's path and the
  // clock, so both come first, and the world is given a pointer to the platform, so it comes last
  // and is destroyed first.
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
  // Comparing the whole list also proves that a first start logs nothing else, such as a complaint
  // about a missing save or backup.
  EXPECT_EQ(world.log().Lines(), std::vector<std::string>{"filecreate"});
  EXPECT_EQ(files::ReadAll(file), SaveSystem::ToFileBytes(StartRecord()));
  EXPECT_EQ(SaveSystem::SavePath(platform), file);
}

TEST_F(CurrentInfoScene, ExistingFileIsTheLiveRecord) {
  // Writes through the overload that takes a path and a log, since no scene exists yet to save
  // from.
  ASSERT_TRUE(SaveSystem::SaveGame(file, Progress(7), world.log()));
  const CurrentInfo& info = Start();
  EXPECT_EQ(info.data, Progress(7));
  EXPECT_EQ(info.loadOutcome(), SaveOutcome::kLoaded);
  EXPECT_EQ(world.log().Lines(), std::vector<std::string>{"Load form Saved Data"});
}

TEST_F(CurrentInfoScene, OlderFileKeepsItsProgressAndGetsMissingEntriesFromTheStartingRecord) {
  // The file holds one number and a two-entry list. Entries 0 and 1 must stay 5 and 6, while entry
  // 2 onwards and the members not named here must come from the starting record.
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
  // Scalars and strings the file lacks come from the starting record too.
  EXPECT_EQ(info.data._jj, start._jj);
  // Guards the comparison above it: if the starting value were 0, a member merely left at zero
  // would pass as well.
  EXPECT_NE(start._jj, 0);
  // The name is the four-letter text "null", not a JSON null or an empty string.
  EXPECT_EQ(info.data.soldierName, "null");
  EXPECT_EQ(info.data.varlanCoustumeName, start.varlanCoustumeName);
  // Only the beginning of the line is checked, so further completed lists may follow "level"
  // without breaking the test.
  EXPECT_TRUE(LoggedStartingWith("Save record lists completed from the starting record: level"));
  EXPECT_TRUE(LoggedStartingWith(
      "Save record members missing, taken from the starting record: _jc, _jj, _jr,"));
}

// Values that no play produces and that would pay the player, play a day below 1 or break the
// settings: only the bad entry is repaired (the starting record's value for that entry, or the
// nearest valid one), the rest of its list and of the progress stays, and the file as it was
// read is kept aside before the repair can be saved.
TEST_F(CurrentInfoScene, BadEntriesAreRepairedOneByOneAndTheFileAsReadIsKept) {
  // One row for each kind of damage. The test applies spoil to a record with progress, writes it,
  // and applies repaired to a copy of the same spoilt record to get what must load.
  struct Case {
    const char* key;
    std::function<void(SaveData&)> spoil;
    std::function<void(SaveData&)> repaired;  // applied to the spoilt record: what loads
    const char* logged;                       // the repair as the log line names it
  };
  // Fills a list with a valid value that differs from the repaired one, so a repair that replaced
  // the whole list instead of one entry would be noticed.
  const auto every = [](std::vector<std::int32_t>& list, std::int32_t value) {
    std::fill(list.begin(), list.end(), value);
  };
  // Two kinds of repair appear here. A bad level or cost takes the starting value of its own
  // index, so level[2] goes from -7 to 6 but level[99] from -1 to 1. Ranks and volumes move to the
  // nearest end of their range: rank 7 becomes 6 and -1 becomes 0, volume 1.5 becomes 1 and -2
  // becomes 0.
  const std::vector<Case> cases = {
      {"_day", [](SaveData& r) { r._day = 0; }, [](SaveData& r) { r._day = 1; }, "0 became 1"},
      {"_day", [](SaveData& r) { r._day = -4; }, [](SaveData& r) { r._day = 1; }, "-4 became 1"},
      {"level",
       [&](SaveData& r) {
         every(r.level, 50);
         r.level[3] = -1;
       },
       [](SaveData& r) { r.level[3] = 1; }, "[3] -1 became 1"},
      {"level",
       [](SaveData& r) {
         // Two bad entries in one list must share a single log line, in index order and each with
         // its own replacement.
         r.level[2] = -7;
         r.level[99] = -1;
       },
       [](SaveData& r) {
         r.level[2] = 6;
         r.level[99] = 1;
       },
       "[2] -7 became 6, [99] -1 became 1"},
      {"levelCost", [](SaveData& r) { r.levelCost[2] = -500; },
       [](SaveData& r) { r.levelCost[2] = 50; }, "[2] -500 became 50"},
      {"relicsLevelCost", [](SaveData& r) { r.relicsLevelCost[5] = -1; },
       [](SaveData& r) { r.relicsLevelCost[5] = 50; }, "[5] -1 became 50"},
      {"soldierLevel",
       [&](SaveData& r) {
         every(r.soldierLevel, 9);
         r.soldierLevel[4] = -1;
       },
       [](SaveData& r) { r.soldierLevel[4] = 1; }, "[4] -1 became 1"},
      {"soldierLevelCost", [](SaveData& r) { r.soldierLevelCost[0] = -50; },
       [](SaveData& r) { r.soldierLevelCost[0] = 50; }, "[0] -50 became 50"},
      {"petUp_LevelCost", [](SaveData& r) { r.petUp_LevelCost[1] = -10; },
       [](SaveData& r) { r.petUp_LevelCost[1] = 10; }, "[1] -10 became 10"},
      {"petDown_Level", [](SaveData& r) { r.petDown_Level[0] = -1; },
       [](SaveData& r) { r.petDown_Level[0] = 1; }, "[0] -1 became 1"},
      {"accesLevel", [](SaveData& r) { r.accesLevel[7] = -2147483647 - 1; },
       [](SaveData& r) { r.accesLevel[7] = 1; }, "[7] -2147483648 became 1"},
      // A list longer than the starting record's has no starting value past its end.
      {"relicsLevel", [](SaveData& r) { r.relicsLevel.push_back(-3); },
       [](SaveData& r) { r.relicsLevel.back() = 0; }, "[6] -3 became 0"},
      {"monsterRank",
       [&](SaveData& r) {
         // With the neighbours at 4, only entry 3 may change, and it goes to 6, the top of the
         // range, rather than to a starting value.
         every(r.monsterRank, 4);
         r.monsterRank[3] = 7;
       },
       [](SaveData& r) { r.monsterRank[3] = 6; }, "[3] 7 became 6"},
      {"monsterRank", [](SaveData& r) { r.monsterRank[99] = -1; },
       [](SaveData& r) { r.monsterRank[99] = 0; }, "[99] -1 became 0"},
      {"_jc", [](SaveData& r) { r._jc = -0.5; }, [](SaveData& r) { r._jc = 0; }, "-0.5 became 0"},
      {"_jj", [](SaveData& r) { r._jj = -1; }, [](SaveData& r) { r._jj = 0; }, "-1 became 0"},
      {"_jr", [](SaveData& r) { r._jr = -2147483647 - 1; }, [](SaveData& r) { r._jr = 0; },
       "-2147483648 became 0"},
      {"_js", [](SaveData& r) { r._js = -5; }, [](SaveData& r) { r._js = 0; }, "-5 became 0"},
      {"soundVolum",
       [](SaveData& r) {
         r.soundVolum[0] = 1.5f;
         // The second volume is within range and must come through unchanged while the first is
         // brought down to 1.
         r.soundVolum[1] = 0.25f;
       },
       [](SaveData& r) { r.soundVolum[0] = 1; }, "[0] 1.5 became 1"},
      {"soundVolum", [](SaveData& r) { r.soundVolum[1] = -2; },
       [](SaveData& r) { r.soundVolum[1] = 0; }, "[1] -2 became 0"},
      {"soldierName", [](SaveData& r) { r.soldierName.clear(); },
       [](SaveData& r) { r.soldierName = "null"; }, "\"\" became \"null\""},
      {"petUpName", [](SaveData& r) { r.petUpName.clear(); },
       [](SaveData& r) { r.petUpName = "null"; }, "\"\" became \"null\""},
      {"petDownName", [](SaveData& r) { r.petDownName.clear(); },
       [](SaveData& r) { r.petDownName = "null"; }, "\"\" became \"null\""},
      {"accesName", [](SaveData& r) { r.accesName.clear(); },
       [](SaveData& r) { r.accesName = "null"; }, "\"\" became \"null\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + ": " + c.logged);
    // Each case needs an empty folder: a "bad-1" file left by the case before would push this copy
    // to "bad-2" and fail the checks below.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    SaveData spoilt = Progress(7);
    // Valid progress in several members, which a repair must leave alone. It is set before spoil
    // runs, because some cases overwrite the same members, such as _jj and _js.
    spoilt.level[0] = 12;
    spoilt.levelCost[0] = 600;
    spoilt.relicsLevel[1] = 4;
    spoilt._jj = 900;
    spoilt._jr = 40;
    spoilt._js = 0;
    c.spoil(spoilt);
    // The bytes are kept because the file set aside must match what was on disk before the repair,
    // bad value included.
    const std::string asRead = SaveSystem::ToFileBytes(spoilt);
    ASSERT_TRUE(files::WriteAll(file, asRead));

    CurrentInfo& info = Start();
    EXPECT_EQ(info.loadOutcome(), SaveOutcome::kLoaded);
    EXPECT_FALSE(info.savesHeld());
    // The whole record is compared, so a repair that touched any other member fails too.
    SaveData expected = spoilt;
    c.repaired(expected);
    EXPECT_EQ(info.data, expected);
    EXPECT_TRUE(Logged("Save record member \"" + std::string(c.key) + "\" repaired: " + c.logged));
    const auto aside = folder / "currentinfo.dat.bad-1";
    EXPECT_TRUE(Logged("Kept the repaired save file as " + aside.string()));
    EXPECT_EQ(files::ReadAll(aside), asRead);

    // The repair reaches the file with the next save; the file as read stays where it was kept.
    ASSERT_TRUE(SaveSystem::SaveGame(world, info.data));
    // A second save, so that the ordinary backup cannot be what preserves the bytes as read. Only
    // the copy kept aside may still hold them.
    ASSERT_TRUE(SaveSystem::SaveGame(world, info.data));
    EXPECT_EQ(files::ReadAll(file), SaveSystem::ToFileBytes(expected));
    EXPECT_EQ(files::ReadAll(aside), asRead);
    // Starting on the saved repair must find nothing left to mend: no repair line in the freshly
    // cleared log and no second file kept aside.
    Start();
    EXPECT_FALSE(LoggedStartingWith("Save record member"));
    EXPECT_FALSE(files::Exists(folder / "currentinfo.dat.bad-2"));
  }
}

// All 100 ranks are bad. The line spells out the first ten, entries 0 to 9, and gives the other 90
// as a count, which keeps a badly damaged list from flooding the log.
TEST_F(CurrentInfoScene, ManyBadEntriesAreCountedOnOneLogLine) {
  SaveData spoilt = Progress(7);
  std::fill(spoilt.monsterRank.begin(), spoilt.monsterRank.end(), 9);
  ASSERT_TRUE(files::WriteAll(file, SaveSystem::ToFileBytes(spoilt)));
  const CurrentInfo& info = Start();
  // Each 9 is lowered to 6, the highest valid rank, and not reset to the starting rank.
  EXPECT_EQ(info.data.monsterRank, std::vector<std::int32_t>(100, 6));
  EXPECT_TRUE(LoggedStartingWith("Save record member \"monsterRank\" repaired: [0] 9 became 6, "));
  EXPECT_EQ(world.log().Count("Save record member \"monsterRank\" repaired: [0] 9 became 6, [1] 9 "
                              "became 6, [2] 9 became 6, [3] 9 became 6, [4] 9 became 6, [5] 9 "
                              "became 6, [6] 9 became 6, [7] 9 became 6, [8] 9 became 6, [9] 9 "
                              "became 6 and 90 more entries"),
            1);
}

// A repaired file that cannot be copied aside stays where it is, untouched: the run plays on the
// repaired record and saves nothing over the file.
TEST_F(CurrentInfoScene, RepairedFileThatCannotBeKeptIsNotSavedOver) {
  SaveData spoilt = Progress(7);
  spoilt.level[3] = -1;
  const std::string asRead = SaveSystem::ToFileBytes(spoilt);
  ASSERT_TRUE(files::WriteAll(file, asRead));
  // The count of -1 keeps the fault on for each copy of this file, so trying again cannot help.
  files::faults::Inject(files::faults::Operation::kCopy, file, EIO, -1);
  CurrentInfo& info = Start();
  EXPECT_EQ(info.data.level[3], StartRecord().level[3]);
  EXPECT_TRUE(info.savesHeld());
  EXPECT_TRUE(LoggedStartingWith("Could not copy the repaired save file aside: "));
  // The save has to report failure while saves are held, and the next check shows that the file
  // kept its bytes as read, bad entry included.
  EXPECT_FALSE(SaveSystem::SaveGame(world, info.data));
  EXPECT_EQ(files::ReadAll(file), asRead);
  EXPECT_FALSE(files::Exists(folder / "currentinfo.dat.bad-1"));
  EXPECT_EQ(info.TakeLoadNotice(), "savenotkept");
}

// An older file's missing members and short lists lose nothing the file held: no copy is kept.
TEST_F(CurrentInfoScene, CompletedOlderFileIsNotKeptAside) {
  ASSERT_TRUE(files::WriteAll(file, game::nrbf::WrapString(R"({"_day":3,"level":[5,6]})")));
  Start();
  EXPECT_FALSE(files::Exists(folder / "currentinfo.dat.bad-1"));
}

// Each kind of file that does not load, with the backup good, absent or bad as well.
TEST_F(CurrentInfoScene, UnreadableFileIsKeptAsideAndReplacedByTheBackupOrTheStartingRecord) {
  // The kind only labels a failure in the test output; the bytes are written to disk as they
  // stand.
  struct BadFile {
    const char* kind;
    std::string bytes;
  };
  // Each row breaks at a different stage, from the container to the values. The "root not a
  // string" row passes its length, 23, because the bytes contain zeros and a plain C string would
  // end at the first. 4294967296 is 2 to the power 32, too large for a 32-bit entry, and -1e999 is
  // beyond what a double can hold.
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
  // Day 6 appears in none of the bad files, so loading it proves that the record came from the
  // backup.
  const std::string goodBackup = SaveSystem::ToFileBytes(Progress(6));
  // An empty array is well-formed JSON inside a valid wrapper, but it is not a record, so the
  // backup is rejected for its content.
  const std::string badBackup = game::nrbf::WrapString("[]");
  enum class Backup { kGood, kAbsent, kBad };
  for (const BadFile& bad : badFiles) {
    // Eight kinds of bad file with three states of the backup give 24 starts, each on a folder
    // emptied first.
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
      // The kept file must match the bad one byte for byte, whatever the start then loaded in its
      // place.
      EXPECT_EQ(files::ReadAll(folder / "currentinfo.dat.bad-1"), bad.bytes);
      if (kind == Backup::kGood) {
        EXPECT_EQ(info.loadOutcome(), SaveOutcome::kLoadedBackup);
        EXPECT_EQ(info.data, Progress(6));
        EXPECT_TRUE(Logged("Loaded the backup save file " + backup.string()));
        // No save has been asked for yet: the start itself puts the backup's bytes in place of the
        // bad file and leaves the backup as it was.
        EXPECT_EQ(files::ReadAll(file), goodBackup);
        EXPECT_EQ(files::ReadAll(backup), goodBackup);
      } else {
        EXPECT_EQ(info.loadOutcome(), SaveOutcome::kStartedOver);
        EXPECT_EQ(info.data, StartRecord());
        EXPECT_TRUE(Logged("Started again from the starting record"));
        // With no usable backup, the start writes the starting record at once, just as on a first
        // start.
        EXPECT_EQ(files::ReadAll(file), SaveSystem::ToFileBytes(StartRecord()));
      }
      if (kind == Backup::kAbsent) {
        EXPECT_TRUE(Logged("No backup save file to load"));
      }
      if (kind == Backup::kBad) {
        EXPECT_TRUE(LoggedStartingWith("Backup save file did not load: "));
        // A bad backup is kept under a name built from its own, so it cannot collide with the copy
        // of the save file.
        EXPECT_EQ(files::ReadAll(folder / "currentinfo.dat.bak.bad-1"), badBackup);
      }

      // The next saves replace what was loaded; what was kept aside stays.
      const SaveData live = info.data;  // the next start destroys `info`
      ASSERT_TRUE(SaveSystem::SaveGame(world, live));
      ASSERT_TRUE(SaveSystem::SaveGame(world, live));
      EXPECT_EQ(files::ReadAll(folder / "currentinfo.dat.bad-1"), bad.bytes);
      // The last start reads what the two saves wrote, which shows that the recovered save is an
      // ordinary good file again.
      EXPECT_EQ(Start().data, live);
    }
  }
}

TEST_F(CurrentInfoScene, KeptAsideFilesNeverOverwriteEarlierOnes) {
  ASSERT_TRUE(files::WriteAll(folder / "currentinfo.dat.bad-1", "first"));
  // Plain text is no save, so the start has to set it aside. As "bad-1" is taken, it must go to
  // "bad-2" and leave the earlier file alone.
  ASSERT_TRUE(files::WriteAll(file, "second"));
  Start();
  EXPECT_EQ(files::ReadAll(folder / "currentinfo.dat.bad-1"), "first");
  EXPECT_EQ(files::ReadAll(folder / "currentinfo.dat.bad-2"), "second");
}

// A name whose existence cannot be told (here every "<file>.bad-<n>" is too long a name) is
// never free: the search ends, and the broken file stays where it is with saves held.
TEST_F(CurrentInfoScene, BrokenFileWithNoNameToBeKeptUnderHoldsSaves) {
  // The ordinary case first: with nothing kept yet, the first number is free.
  EXPECT_EQ(game::UnusedQuarantinePath(file), folder / "currentinfo.dat.bad-1");
  // The name itself fits, but ".bad-1" adds 6 characters to its 250 and makes 256, one over the
  // 255 bytes that common file systems allow for a name.
  const std::filesystem::path longName = folder / std::string(250, 'c');
  ASSERT_TRUE(files::WriteAll(longName, "broken"));
  std::string error;
  EXPECT_EQ(game::UnusedQuarantinePath(longName, &error), std::nullopt);
  EXPECT_NE(error.find("cannot tell whether"), std::string::npos) << error;

  // Called directly, because the component loads from the fixed name "currentinfo.dat" and could
  // not be given this long one.
  const game::LoadedSave loaded = game::LoadSaveOrStart(longName, StartRecord(), world.log());
  EXPECT_EQ(loaded.outcome, SaveOutcome::kStartedOver);
  // A non-empty holdSaves is what tells the caller not to write over the file.
  EXPECT_FALSE(loaded.holdSaves.empty());
  EXPECT_TRUE(LoggedStartingWith("Could not keep the unreadable save file aside: cannot tell"));
  EXPECT_EQ(files::ReadAll(longName), "broken");
}

// A read that fails says nothing about the bytes: the file is read again, and if it never
// reads it is neither kept aside nor replaced, and no save is written over it or its backup.
TEST_F(CurrentInfoScene, SaveFileThatCannotBeReadIsReadAgainAndNeverWrittenOver) {
  using files::faults::Operation;
  // The two days differ, so the loaded day shows whether the save (9) or the backup (8) was used.
  const std::string good = SaveSystem::ToFileBytes(Progress(9));
  const std::string older = SaveSystem::ToFileBytes(Progress(8));
  struct Case {
    int failedReads;  // < 0: every read fails
    SaveOutcome outcome;
    int day;
  };
  // The second row fails on all attempts but the last, so it checks the exact limit: the final
  // attempt must still count and load day 9.
  const Case cases[] = {
      {1, SaveOutcome::kLoaded, 9},
      {SaveSystem::kReadAttempts - 1, SaveOutcome::kLoaded, 9},
      {-1, SaveOutcome::kUnreadable, 8},  // played on the backup
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failedReads);
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    ASSERT_TRUE(files::WriteAll(file, good));
    ASSERT_TRUE(files::WriteAll(backup, older));
    // The fault is tied to the save file's path, so the backup still reads normally.
    files::faults::Inject(Operation::kRead, file, EIO, c.failedReads);

    CurrentInfo& info = Start();
    EXPECT_EQ(info.loadOutcome(), c.outcome);
    EXPECT_EQ(info.data._day, c.day);
    // The bytes may be perfectly good when only the reading failed, so the file must not be
    // treated as broken.
    EXPECT_FALSE(files::Exists(folder / "currentinfo.dat.bad-1"));
    if (c.outcome == SaveOutcome::kUnreadable) {
      EXPECT_TRUE(LoggedStartingWith("Save file could not be read: "));
      EXPECT_TRUE(Logged("Playing on without saving over the save file"));
      EXPECT_EQ(info.TakeLoadNotice(), "saveunreadable");
      const SaveData live = info.data;
      // Both attempts must be refused. The comparisons after the faults are cleared confirm that
      // neither the save nor its backup changed.
      EXPECT_FALSE(SaveSystem::SaveGame(world, live));
      EXPECT_FALSE(SaveSystem::SaveGame(world, live));
      EXPECT_TRUE(LoggedStartingWith("Save file not written: the save file "));
    } else {
      EXPECT_TRUE(info.TakeLoadNotice().empty());
    }
    // Has to come before the files are read back, because the lasting read fault would make these
    // checks fail as well.
    files::faults::Clear();
    EXPECT_EQ(files::ReadAll(file), good);
    EXPECT_EQ(files::ReadAll(backup), older);
  }
}

// A broken file is copied aside, or moved when it cannot be copied; when it can be neither, the
// backup still loads but nothing is saved, so neither file is lost to the next two saves.
TEST_F(CurrentInfoScene, BrokenFileThatCannotBeCopiedAsideIsMovedOrNeverWrittenOver) {
  using files::faults::Operation;
  // The day is text where a number belongs, so the file reads without error but does not load.
  const std::string broken = game::nrbf::WrapString(R"({"_day":"9"})");
  const std::string goodBackup = SaveSystem::ToFileBytes(Progress(6));
  const std::filesystem::path aside = folder / "currentinfo.dat.bad-1";
  for (const bool renameFails : {false, true}) {
    SCOPED_TRACE(renameFails ? "copy and rename fail" : "copy fails");
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    ASSERT_TRUE(files::WriteAll(file, broken));
    ASSERT_TRUE(files::WriteAll(backup, goodBackup));
    files::faults::Inject(Operation::kCopy, file, EIO, -1);
    // With the copy failing too, this closes the second way of keeping the file, and holding saves
    // is all that is left.
    if (renameFails) files::faults::Inject(Operation::kRename, file, EIO, -1);

    CurrentInfo& info = Start();
    EXPECT_EQ(info.loadOutcome(), SaveOutcome::kLoadedBackup);
    EXPECT_EQ(info.data, Progress(6));
    // Saves are held only when both ways fail; a file that was moved aside is no longer at risk.
    EXPECT_EQ(info.savesHeld(), renameFails);
    const SaveData live = info.data;
    // The faults are still on during these saves. The result is true only if both succeed, and a
    // refused first save skips the second.
    const bool saved = SaveSystem::SaveGame(world, live) && SaveSystem::SaveGame(world, live);
    files::faults::Clear();
    if (renameFails) {
      EXPECT_FALSE(saved);
      EXPECT_TRUE(LoggedStartingWith("Could not keep the unreadable save file aside: "));
      EXPECT_EQ(info.TakeLoadNotice(), "savenotkept");
      EXPECT_EQ(files::ReadAll(file), broken);
      EXPECT_FALSE(files::Exists(aside));
    } else {
      EXPECT_TRUE(saved);
      EXPECT_TRUE(Logged("Moved the unreadable save file aside as " + aside.string()));
      EXPECT_EQ(info.TakeLoadNotice(), "saverestored");
      EXPECT_EQ(files::ReadAll(aside), broken);
      EXPECT_EQ(files::ReadAll(file), SaveSystem::ToFileBytes(live));
    }
    // Holds in both cases: either nothing was written, or the saves wrote the very record that the
    // backup already held.
    EXPECT_EQ(files::ReadAll(backup), goodBackup);
  }
}

TEST_F(CurrentInfoScene, PlayerIsToldOnceWhatBecameOfTheSave) {
  // An empty optional means that the file is not created at all, which differs from a file with
  // unusable content.
  struct Case {
    const char* what;
    std::optional<std::string> file;
    std::optional<std::string> backup;
    const char* notice;
  };
  const std::string broken = "broken";
  const std::string good = SaveSystem::ToFileBytes(Progress(5));
  const Case cases[] = {
      {"first start", std::nullopt, std::nullopt, ""},
      {"good file", good, std::nullopt, ""},
      {"backup loaded", broken, good, "saverestored"},
      {"started over", broken, std::nullopt, "savereset"},
      {"started over with a bad backup", broken, broken, "savereset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    if (c.file) {
      ASSERT_TRUE(files::WriteAll(file, *c.file));
    }
    if (c.backup) {
      ASSERT_TRUE(files::WriteAll(backup, *c.backup));
    }
    CurrentInfo& info = Start();
    EXPECT_EQ(info.TakeLoadNotice(), c.notice);
    // Taking the notice also clears it, so asking again within the same run gives an empty string.
    EXPECT_EQ(info.TakeLoadNotice(), "") << "told twice";
    // The recovered save is a good file again: the next start has nothing to tell.
    EXPECT_EQ(Start().TakeLoadNotice(), "");
  }
}

TEST_F(CurrentInfoScene, NewSaveFileThatCannotBeWrittenIsNotLoggedAsCreated) {
  // Removes the folder itself, so the temporary file that a save is first written to has nowhere
  // to go. Play still begins on the starting record, and "filecreate" must not be logged for a
  // file that does not exist.
  std::filesystem::remove_all(folder.path());
  const CurrentInfo& info = Start();
  EXPECT_EQ(info.data, StartRecord());
  EXPECT_FALSE(Logged("filecreate"));
  EXPECT_TRUE(LoggedStartingWith("Save file not written: cannot create a temporary file beside " +
                                 file.string() + ": No such file or directory"));
}

TEST_F(CurrentInfoScene, SaveDeleteReloadsTheSceneOnTheStartingRecord) {
  ASSERT_TRUE(SaveSystem::SaveGame(file, Progress(8), world.log()));
  // A second save, so that there is a backup for the deletion to remove as well.
  ASSERT_TRUE(SaveSystem::SaveGame(file, Progress(9), world.log()));
  Start().SaveDelete();
  EXPECT_TRUE(Logged("file delete"));
  EXPECT_FALSE(files::Exists(file));
  // The reload happens in the next frame, not inside SaveDelete(). Until then the file is simply
  // gone; afterwards the old component is too, so the new one is looked up again.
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
  // Day() and Jc() give access to the stored values themselves. Changing them after the start
  // shows that the dump reads the live record when it is collected, not a copy taken at load.
  info.data.Day() = 12;
  info.data.Jc() += 3.5;
  const nlohmann::ordered_json dump = world.liveFigures().Collect();
  ASSERT_TRUE(dump.contains("record"));
  // The ordered JSON type keeps members in the order they were added, so the first key can be
  // checked; the default type would sort them by name.
  EXPECT_EQ(dump["record"].begin().key(), "_day");
  EXPECT_EQ(dump["record"]["_day"], 12);
  EXPECT_EQ(dump["record"]["_jc"], 3.5);
  // Counts the members of the record, so adding or removing one means changing this number too.
  EXPECT_EQ(dump["record"].size(), 67u);
}

}  // namespace
