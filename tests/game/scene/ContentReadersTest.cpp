/*
 * Feeds small pieces of scene JSON to the content readers and compares the complete error text, so
 * wording, file, object and setting name are all pinned. Each case goes through Refusal, which
 * builds the object in the fixture's world and turns a thrown error into a string. The level-table
 * fixture adds a content folder and templates first, because that check reads both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "game/monsters/monster.h"
#include "game/scene/EngineReaders.h"
#include "game/scene/GameReaders.h"
#include "game/scene/LookReaders.h"
#include "game/scene/Prefab.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

// Builds one object of a scene file from content text and returns what the reader said.
class ContentReaders : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    RegisterEngineReaders(builder);
    RegisterGameReaders(builder);
    RegisterLookReaders(builder);
  }

  // The path is only the label that opens the messages, since the text comes from the argument.
  // Only std::runtime_error is turned into a string. Another exception type, such as the JSON
  // library's own, escapes and fails the test.
  std::string Refusal(const std::string& object) {
    try {
      builder.BuildText(world, object, "scenes/battle.json", nullptr);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "accepted";
  }

  PrefabBuilder builder;
};

TEST_F(ContentReaders, SettingsThatCannotWorkAreRefusedNamingTheFileTheObjectAndTheSetting) {
  struct Case {
    const char* component;
    std::string message;
  };
  // Every case is the sole component of an object named O, so one prefix serves the whole table
  // and each entry adds its component type and complaint.
  const std::string at = "scenes/battle.json: object \"O\", component ";
  // The limits differ by setting: zero is refused for myTimer and spawnTime, while timedHide and
  // the colliders refuse only negative values. A size is refused when either of its two numbers is
  // negative.
  const Case cases[] = {
      {R"({"type": "gameManger", "myTimer": 0})",
       at + "gameManger: \"myTimer\" (the day's length in seconds) must be positive"},
      {R"({"type": "gameManger", "myTimer": -90})",
       at + "gameManger: \"myTimer\" (the day's length in seconds) must be positive"},
      {R"({"type": "spawnManger", "spawnTime": 0})",
       at + "spawnManger: \"spawnTime\" (seconds between releases) must be positive"},
      {R"({"type": "timedHide", "seconds": -1})",
       at + "timedHide: \"seconds\" (how long it stays shown) must not be negative"},
      {R"({"type": "BoxCollider2D", "size": [0.5, -1]})",
       at + "BoxCollider2D: \"size\" must not be negative"},
      {R"({"type": "CapsuleCollider2D", "size": [-0.5, 1]})",
       at + "CapsuleCollider2D: \"size\" must not be negative"},
      {R"({"type": "CircleCollider2D", "radius": -0.8})",
       at + "CircleCollider2D: \"radius\" must not be negative"},
      {R"({"type": "battleKeys", "keys": {"keyboard": "a"}})",
       at + "battleKeys: \"keys\" must be a list of key bindings"},
      {R"({"type": "battleKeys", "keys": [{"keyboard": "F1", "control": "O"}]})",
       at + "battleKeys: \"keyboard\" \"F1\" is not space, a digit or a small letter"},
      {R"({"type": "battleKeys", "keys": [{"keyboard": "A", "control": "O"}]})",
       at + "battleKeys: \"keyboard\" \"A\" is not space, a digit or a small letter"},
      {R"({"type": "battleKeys", "keys": [{"keyboard": "1"}, {"keyboard": "1"}]})",
       at + "battleKeys: the key \"1\" is bound twice"},
      {R"({"type": "Rigidbody2D", "collisionDetection": "swept"})",
       at + "Rigidbody2D: \"collisionDetection\" must be discrete or continuous, not \"swept\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Refusal(std::string(R"({"name": "O", "components": [)") + c.component + "]}"),
              c.message);
  }
  // Zero seconds sits exactly on the limit that -1 fails, so this catches a check tightened from
  // "not negative" to "positive".
  EXPECT_EQ(Refusal(R"({"name": "O", "components": [{"type": "timedHide", "seconds": 0},
                       {"type": "BoxCollider2D", "size": [0.4, 1.6]}]})"),
            "accepted");
  // The valid counterpart of "swept" above, showing that the value was refused and not the setting
  // itself.
  EXPECT_EQ(Refusal(R"({"name": "O", "components": [
                       {"type": "Rigidbody2D", "collisionDetection": "continuous"}]})"),
            "accepted");
}

// The spawner's level table from a content folder of the test's own, over templates "a" (a
// monster) and "b" (a boss).
class LevelTemplates : public ContentReaders {
 protected:
  std::string SpawnerRefusal(const std::string& bossRowLast) {
    const std::filesystem::path folder = dir / "content";
    std::filesystem::create_directories(folder);
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < 96; ++r) {
      nlohmann::json list = {"a"};
      // Every fifth row is a boss row and gets a second monster. Passing "a" makes row 4 ["a",
      // "b"], which is valid, and row 9 ["a", "a"], which is the first bad one.
      if ((r + 1) % 5 == 0) list.push_back(r == 9 ? bossRowLast : "b");
      rows.push_back({{"monsterList", list}});
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // world is pointed at the folder.
    std::ofstream(folder / "levels.json") << nlohmann::json{{"levelItems", rows}}.dump();
    world.SetContent(engine::ContentSource::Folder(folder));
    world.CreateTemplate("a").AddComponent<monster>();
    world.CreateTemplate("b").AddComponent<bossmonster>();
    return Refusal(R"({"name": "Spawner", "components": [{"type": "spawnManger"}]})");
  }
};

TEST_F(LevelTemplates, ABossRowMustEndWithABoss) {
  EXPECT_EQ(SpawnerRefusal("a"),
            "scenes/battle.json: object \"Spawner\", component spawnManger: levels.json row 9 "
            "(day 10) is a boss row, but its last monster \"a\" is no boss");
  // The spawner still lacks its effect list, so it cannot be accepted here. Reaching this later
  // complaint is the proof that the level table passed.
  EXPECT_EQ(SpawnerRefusal("b"),
            "scenes/battle.json: object \"Spawner\", component spawnManger: \"effectPrefabs\" "
            "must list the 38 effect templates by name, 0 to 37")
      << "with the boss last the table passes and the reader goes on";
}

}  // namespace
}  // namespace game::testing
