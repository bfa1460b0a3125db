/*
 * Checks how a save record becomes file bytes and comes back, and what happens to the files on
 * disk along the way. The byte tests compare a small record with its exact JSON text and wrapped
 * form, and feed the reader text that is not UTF-8. The file tests save into a temporary folder
 * and look at the save, its backup and the log lines, also with an unwritable value, a failed
 * folder flush and a symbolic link. The last test lets two child processes save to one path while
 * the parent keeps reading it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/persistence/NrbfString.h"
#include "game/persistence/SaveSystem.h"
#include "tests/game/persistence/TempFolder.h"

namespace {

using game::SaveData;
using game::SaveError;
using game::SaveSystem;

// A small record: constructed, with a few fields set and the two 100-entry lists cut down.
SaveData SmallRecord() {
  SaveData record;
  record._day = 3;
  record._jc = 12.5;
  record.soldierName = "null";
  record.timeStr = {"null"};
  record.level = {1, 2};
  record.monsterReward = {7};
  record.monsterRank = {};
  // Has to be written as 0.7, the shortest text that gives the same float. Widened to double
  // first, it would print as 0.699999988 and more digits.
  record._monsterAddCri = 0.7f;
  return record;
}

// Compared byte for byte with the writer's output, so the member order, the missing spaces and the
// empty lists are all part of the expected format.
constexpr std::string_view kSmallRecordJson =
    R"({"_day":3,"_jc":12.5,"_jj":0,"_jr":0,"_js":0,"_dailyNum":0,"autoCheck":false,)"
    R"("autoReplay":false,"buffToggle":[],"soldierName":"null","petUpName":"",)"
    R"("petDownName":"","varlanCoustumeName":"","thomsCoustumeName":"","swordName":"",)"
    R"("bowName":"","accesName":"","skillName":[],"playerName":"","storeNoticNum":0,)"
    R"("tutoNum":0,"soundVolum":[],"langCode":"","timerNum":[],"timeStr":["null"],)"
    R"("nowAchieve":[],"AchievePoint":[],"AchieveDone":[],"soldierBuy":[],"soldierLevel":[],)"
    R"("soldierLevelCost":[],"soldierMerge":[],"petUp_Buy":[],"petUp_Level":[],)"
    R"("petUp_LevelCost":[],"petUp_Merge":[],"petDown_Buy":[],"petDown_Level":[],)"
    R"("petDown_LevelCost":[],"petDown_Merge":[],"swordBuy":[],"swordLevel":[],)"
    R"("swordLevelCost":[],"swordMerge":[],"bowBuy":[],"bowLevel":[],"bowLevelCost":[],)"
    R"("bowMerge":[],"accesBuy":[],"accesLevel":[],"accesLevelCost":[],"accesMerge":[],)"
    R"("relicsBuy":[],"relicsLevel":[],"relicsLevelCost":[],"skillBuy":[],"skillLevel":[],)"
    R"("skillLevelCost":[],"skillMerge":[],"varlanCostumeBuy":[],"thomasCostumeBuy":[],)"
    R"("level":[1,2],"levelCost":[],"monsterReward":[7],"monsterRank":[],)"
    R"("_monsterAddCri":0.7,"_monsterAddDamage":0})";

TEST(SaveFile, SmallRecordGoldenBytes) {
  // The length is stored in groups of seven bits, lowest first: 1114 = 8 * 128 + 90, so 90 with
  // the continuation bit gives 0xDA, and 8 follows as 0x08.
  ASSERT_EQ(kSmallRecordJson.size(), 1114u);  // 0x45A: the prefix is 0xDA 0x08
  // The length 24 is given because the header contains zero bytes. Built from the pointer alone,
  // the string would end at the first one.
  const std::string header(
      "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
      "\x06\x01\x00\x00\x00\xDA\x08",
      24);
  const std::string expected = header + std::string(kSmallRecordJson) + "\x0B";
  EXPECT_EQ(SaveSystem::ToJsonText(SmallRecord()), kSmallRecordJson);
  EXPECT_EQ(SaveSystem::ToFileBytes(SmallRecord()), expected);
  const auto back = SaveSystem::FromFileBytes(expected);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, SmallRecord());
}

TEST(SaveFile, BadUtf8InTheRootStringIsItsOwnError) {
  // An overlong form, an encoded surrogate, a byte that can start no sequence, and a three-byte
  // sequence cut short. The last two stand outside any JSON string, so the encoding error has to
  // win over a syntax error.
  for (const char* text : {"{\"playerName\":\"\xC0\xAF\"}", "{\"playerName\":\"\xED\xA0\x80\"}",
                           "{\"x\":1}\xF5", "{\"_day\":\xE6\xBC}"}) {
    SaveError error;
    EXPECT_FALSE(SaveSystem::FromFileBytes(game::nrbf::WrapString(text), &error)) << text;
    EXPECT_EQ(error.kind, SaveError::Kind::kBadUtf8) << text;
  }
}

TEST(SaveFile, SaveReplacesTheFileAndKeepsThePreviousOneAsBackup) {
  game::testing::TempFolder folder;
  engine::Log log;
  log.SetEchoToStderr(false);
  const auto file = folder / "currentinfo.dat";
  SaveData first;
  first._day = 4;
  SaveData second = first;
  second._day = 5;
  ASSERT_TRUE(SaveSystem::SaveGame(file, first, log));
  // The first save had no earlier file to back up.
  EXPECT_FALSE(engine::files::Exists(SaveSystem::BackupPath(file)));
  ASSERT_TRUE(SaveSystem::SaveGame(file, second, log));
  EXPECT_EQ(engine::files::ReadAll(file), SaveSystem::ToFileBytes(second));
  EXPECT_EQ(engine::files::ReadAll(SaveSystem::BackupPath(file)), SaveSystem::ToFileBytes(first));
  EXPECT_EQ(SaveSystem::BackupPath(file).filename(), "currentinfo.dat.bak");

  // JSON has no form for NaN, so the save is refused, the log names the member, and the file keeps
  // the second record.
  SaveData broken = second;
  broken.soundVolum = {0.5f, std::numeric_limits<float>::quiet_NaN()};
  EXPECT_FALSE(SaveSystem::SaveGame(file, broken, log));
  EXPECT_EQ(engine::files::ReadAll(file), SaveSystem::ToFileBytes(second));
  EXPECT_EQ(log.Lines().back(),
            "Save file not written: member \"soundVolum\" is not a finite number");
}

TEST(SaveFile, LoadLogsWhetherTheFileWasThere) {
  game::testing::TempFolder folder;
  engine::Log log;
  log.SetEchoToStderr(false);
  const auto file = folder / "currentinfo.dat";
  SaveError error;
  // A missing file is reported twice, by the error kind for the caller and by a log line with the
  // path.
  EXPECT_FALSE(SaveSystem::LoadGame(file, log, &error));
  EXPECT_EQ(error.kind, SaveError::Kind::kNotFound);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Save file not found in" + file.string()});

  // Emptied so that the next comparison sees just the lines of the save and the load. A save
  // without problems adds none.
  log.ClearMemory();
  ASSERT_TRUE(SaveSystem::SaveGame(file, SmallRecord(), log));
  EXPECT_EQ(SaveSystem::LoadGame(file, log), SmallRecord());
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Load form Saved Data"});
}

TEST(SaveFile, SaveThatGoesThroughWithAProblemLogsIt) {
  game::testing::TempFolder folder;
  engine::Log log;
  log.SetEchoToStderr(false);
  const auto file = folder / "currentinfo.dat";
  // The folder flush comes after the new file is in place, so its failure is logged while the save
  // still counts as done.
  engine::files::faults::Inject(engine::files::faults::Operation::kSyncFolder, folder.path(), EIO);
  const bool saved = SaveSystem::SaveGame(file, SmallRecord(), log);
  // Cleared before the checks, so that the fault cannot reach a later test whatever they find.
  engine::files::faults::Clear();
  EXPECT_TRUE(saved);
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"Save file written, but cannot flush the folder " +
                                     folder.path().string() + ": Input/output error"});
}

}  // namespace

namespace {

// A save file the player made a link (to keep it on another disk) stays a link: the file it leads
// to is replaced, and the backup keeps that file's previous bytes.
TEST(SaveFile, ASaveFileThatIsALinkStaysOne) {
  game::testing::TempFolder folder;
  engine::Log log;
  log.SetEchoToStderr(false);
  const auto file = folder / "currentinfo.dat";
  std::filesystem::create_directories(folder / "elsewhere");
  const auto kept = folder / "elsewhere" / "my-save.dat";
  // The link is made before its target exists, so the first save also has to create the file at
  // the far end of the link.
  std::filesystem::create_symlink(kept, file);
  SaveData first = SmallRecord();
  SaveData second = first;
  second._day = 4;
  ASSERT_TRUE(SaveSystem::SaveGame(file, first, log));
  ASSERT_TRUE(SaveSystem::SaveGame(file, second, log));
  // Renaming a new file over the link's own path would have turned it into a plain file and left
  // the target behind.
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(engine::files::ReadAll(kept), SaveSystem::ToFileBytes(second));
  EXPECT_EQ(engine::files::ReadAll(SaveSystem::BackupPath(file)), SaveSystem::ToFileBytes(first));
  EXPECT_EQ(SaveSystem::LoadGame(file, log), second);
}

}  // namespace

namespace {

// The game run twice on one data folder: both save over and over while a third reads the save
// file; every read loads as a save record, and so does the backup at the end.
TEST(SaveFile, TwoGamesSavingToOneFolderNeverLeaveAReaderABrokenSave) {
  game::testing::TempFolder folder;
  const auto file = folder / "currentinfo.dat";
  engine::Log log;
  log.SetEchoToStderr(false);
  // Written before the children start, so even the first read finds a file.
  ASSERT_TRUE(SaveSystem::SaveGame(file, SmallRecord(), log));
  std::vector<pid_t> games;
  for (int game = 0; game < 2; ++game) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so the stack objects it shares with the parent, such as the
    // TempFolder, are not destroyed a second time and no further test runs in it.
    if (child == 0) {
      engine::Log own;
      own.SetEchoToStderr(false);
      bool saved = true;
      SaveData record = SmallRecord();
      for (int i = 0; i < 150; ++i) {
        // The children write days 0 to 149 and 1000 to 1149. Their list sizes jump about, for
        // example 371 entries at i = 10 and 8 at i = 11, so a mix of two saves would be unlikely
        // to parse.
        record._day = game * 1000 + i;
        // Lists of different lengths give files of different sizes.
        record.level.assign(static_cast<std::size_t>(1 + (i * 37) % 400), game + 1);
        saved = SaveSystem::SaveGame(file, record, own) && saved;
      }
      ::_exit(saved ? 0 : 1);
    }
    games.push_back(child);
  }
  int reads = 0;
  int broken = 0;
  // Reads at least once and goes on until both children have ended. With WNOHANG, waitpid gives 0
  // while a child runs, its pid once when it has ended, and -1 after that, so asking again about a
  // finished child does no harm.
  for (bool running = true; running;) {
    SaveError error;
    const auto bytes = SaveSystem::ReadFileBytes(file, &error);
    ++reads;
    // A read is broken when the bytes cannot be fetched or when they do not load as a record.
    if (!bytes || !SaveSystem::FromFileBytes(*bytes)) ++broken;
    running = false;
    for (const pid_t game : games)
      if (::waitpid(game, nullptr, WNOHANG) == 0) running = true;
  }
  EXPECT_EQ(broken, 0) << "of " << reads << " reads";
  EXPECT_TRUE(SaveSystem::LoadGame(file, log));
  EXPECT_TRUE(SaveSystem::LoadGame(SaveSystem::BackupPath(file), log));
}

}  // namespace
