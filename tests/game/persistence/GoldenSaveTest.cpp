/*
 * Checks that sample save files survive the game's own reading and writing without a single byte
 * changing. One test only converts each file to a record and back, which isolates the format code.
 * The other puts the file in a fresh data folder, starts a scene with the save owner on it and
 * saves again, so completion, repair and backup handling are covered too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/SaveSystem.h"
#include "tests/game/persistence/TempFolder.h"

namespace {

using game::SaveSystem;
namespace files = engine::files;

// Save files as players have them on disk (see golden/README.md).
constexpr const char* kGoldenSaves[] = {
    "new-player.dat",
    "day4-soldier-equipped.dat",
    "gold-dungeon-buff-on.dat",
};

// A missing file is reported with its path and then stands in as an empty string, so the calling
// test fails instead of crashing.
std::string GoldenBytes(const char* name) {
  const auto path =
      std::filesystem::path(CASTLE_SOURCE_DIR) / "tests/game/persistence/golden" / name;
  const auto bytes = files::ReadAll(path);
  EXPECT_TRUE(bytes) << path;
  return bytes.value_or("");
}

TEST(GoldenSave, EveryPlayersFileReadsAndWritesBackByteForByte) {
  for (const char* name : kGoldenSaves) {
    SCOPED_TRACE(name);
    const std::string bytes = GoldenBytes(name);
    const auto record = SaveSystem::FromFileBytes(bytes);
    ASSERT_TRUE(record);
    // Equal bytes ask for more than equal values: the order of members and the way numbers are
    // written must match as well.
    EXPECT_EQ(SaveSystem::ToFileBytes(*record), bytes);
  }
}

// The whole start of a game scene on the file: nothing is missing, nothing repaired, nothing
// kept aside, and the scene's next save writes the same bytes.
TEST(GoldenSave, EveryPlayersFileLoadsUnrepairedAndSavesTheSameBytes) {
  for (const char* name : kGoldenSaves) {
    SCOPED_TRACE(name);
    // Built anew for each file, so no backup, kept copy or log line carries over to the next.
    game::testing::TempFolder folder;
    engine::ManualClock clock;
    engine::Platform platform{folder.path(), clock, "English"};
    engine::World world;
    world.SetPlatform(&platform);
    world.SetContent(engine::ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content"));
    world.log().SetEchoToStderr(false);
    world.RegisterScene("varlan", [](engine::World& w) {
      w.CreateObject("CurrentInfo").AddComponent<game::CurrentInfo>();
    });
    const std::string bytes = GoldenBytes(name);
    const auto file = folder / "currentinfo.dat";
    ASSERT_TRUE(files::WriteAll(file, bytes));

    world.LoadSceneNow("varlan");
    auto* info = world.FindObjectOfType<game::CurrentInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->loadOutcome(), game::SaveOutcome::kLoaded);
    // A repaired or completed member would add a line of its own, so this single line shows that
    // the file was accepted as it is.
    EXPECT_EQ(world.log().Lines(), std::vector<std::string>{"Load form Saved Data"});
    ASSERT_TRUE(SaveSystem::SaveGame(world, info->data));
    EXPECT_EQ(files::ReadAll(file), bytes);
    // After the save, the backup must hold the same bytes too, so neither file departs from the
    // original.
    EXPECT_EQ(files::ReadAll(SaveSystem::BackupPath(file)), bytes);
    EXPECT_FALSE(files::Exists(folder / "currentinfo.dat.bad-1"));
  }
}

}  // namespace
