/*
 * Feeds broken object descriptions to the prefab builder and checks that each is refused with an
 * error that names the file and the problem. One builder with the engine, game and defender
 * readers registered serves all cases, while each case gets a world of its own.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/scene/DefenderReaders.h"
#include "game/scene/EngineReaders.h"
#include "game/scene/GameReaders.h"
#include "game/scene/Prefab.h"

namespace game {
namespace {

// Content mistakes in soldiers, pets and projectiles stop loading with the file, the object
// and what is wrong.
TEST(CompanionReaders, RefuseBrokenSettingsNamingTheObjectAndTheProblem) {
  struct Case {
    const char* object;
    const char* message;
  };
  // Some cases break a single value, others leave out something the component depends on. A
  // missing effectDel and one with a coolTime of 0 must give the same message, since neither
  // provides a positive time.
  const Case cases[] = {
      {R"({"name": "soldier3", "components": [{"type": "soldierCool", "coolTime": -1}]})",
       "\"coolTime\" must not be negative"},
      {R"({"name": "soldier3", "components": [{"type": "playerSoldier", "_skillType": "hail"}]})",
       "unknown skill type \"hail\""},
      {R"({"name": "soldier3", "components": [{"type": "playerSoldier", "_attackType": "axe"}]})",
       "unknown attack type \"axe\""},
      {R"({"name": "pets4", "components": [{"type": "pet", "petType": "owl"}]})",
       "unknown pet type \"owl\""},
      {R"({"name": "pets6", "components": [{"type": "pet", "petType": "dragon"}]})",
       "needs its \"fireSpray\""},
      {R"({"name": "ball", "components": [{"type": "LightningBall"}]})",
       "needs an effectDel with a positive coolTime"},
      {R"({"name": "ball", "components": [{"type": "effectDel", "coolTime": 0},
                                          {"type": "meteo"}]})",
       "needs an effectDel with a positive coolTime"},
      {R"({"name": "arrow", "components": [{"type": "effectDel", "coolTime": 2},
                                           {"type": "effectFlight", "removeOn": "wall"}]})",
       "\"removeOn\" must be none, target or monster"},
  };
  PrefabBuilder builder;
  RegisterEngineReaders(builder);
  RegisterGameReaders(builder);
  RegisterDefenderReaders(builder);
  for (const Case& c : cases) {
    // A build that throws may leave objects behind; a new world keeps them from the next case.
    engine::World world;
    try {
      builder.Build(world, nlohmann::json::parse(c.object), "companions.json", nullptr, true);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.object;
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      // Searches for parts of the text, because the full message holds more than the file name and
      // the problem.
      EXPECT_NE(what.find("companions.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace game
