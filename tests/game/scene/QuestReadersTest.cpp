/*
 * Checks that quest and store components with bad settings are refused with an error naming the
 * file and the problem, and that a valid quest list is accepted. BuildError wraps the component
 * text in one object, builds it with the engine and quest readers, and returns the error text for
 * the tests to search.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/scene/EngineReaders.h"
#include "game/scene/Prefab.h"
#include "game/scene/QuestReaders.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

using QuestReaders = GameWorld;

// Builds one object with the quest and store readers; returns the error, or "".
std::string BuildError(engine::World& world, const std::string& components) {
  // A new builder for each call, so no case depends on what an earlier one registered.
  PrefabBuilder builder;
  RegisterEngineReaders(builder);
  RegisterQuestReaders(builder);
  const std::string text = R"({"name": "Quest", "components": [)" + components + "]}";
  try {
    builder.BuildText(world, text, "quest.json", nullptr);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  // Empty means the build succeeded. A case that is wrongly accepted therefore fails both searches
  // in the test, since neither text can be found in it.
  return "";
}

TEST_F(QuestReaders, BadQuestAndStoreSettingsNameTheFileAndTheProblem) {
  const struct {
    std::string components;
    std::string says;
  } cases[] = {
      {R"({"type": "Achieve", "aListNum": [0, 5, 25]})", "25 is no quest kind"},
      {R"({"type": "Achieve", "aListNum": []})", "at least one quest kind"},
      {R"({"type": "Achieve", "achieveList": "nowhere.json", "aListNum": [0]})",
       "\"nowhere.json\" is missing"},
      {R"({"type": "storeCall", "call": "SoldierRandom3", "cost": 100})",
       "unknown operation \"SoldierRandom3\""},
      {R"({"type": "storeCall", "call": "PetRandom1", "cost": -1})", "must not be negative"},
      {R"({"type": "soldierPannel", "solimage": ["pictures/items/nothing.svg"]})",
       "no picture \"pictures/items/nothing.svg\""},
  };
  for (const auto& c : cases) {
    const std::string error = BuildError(world, c.components);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.components << "\n" << error;
    EXPECT_NE(error.find("quest.json"), std::string::npos) << error;
  }
  // The counterpart to the first case: the same list with 19 in place of 25 builds without error.
  EXPECT_EQ(BuildError(world, R"({"type": "Achieve", "aListNum": [0, 5, 19]})"), "");
}

}  // namespace
}  // namespace game::testing
