#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Utf8.h"
#include "game/persistence/JsonText.h"
#include "game/persistence/NrbfString.h"
#include "game/persistence/SaveSystem.h"
#include "tests/SharedTestData.h"

namespace {

// Every parsing case of the JSON test suite, wrapped as a save file: the reader never crashes,
// never loads a text the suite calls invalid, and parses every text it calls valid.
TEST(SaveFileReader, SurvivesEveryJsonTestSuiteCase) {
  const std::filesystem::path folder = castle::testing::JsonTestSuiteCases();
  CASTLE_NEED_JSON_TEST_SUITE(folder);
  int cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const auto text = engine::files::ReadAll(entry.path());
    ASSERT_TRUE(text) << name;
    game::SaveError error;
    const auto record = game::SaveSystem::FromFileBytes(game::nrbf::WrapString(*text), &error);
    if (name.starts_with("n_")) {
      EXPECT_FALSE(record) << name;
    } else if (name.starts_with("y_")) {
      EXPECT_FALSE(engine::utf8::FirstInvalidByte(*text)) << name;
      EXPECT_TRUE(game::json_text::Parse(*text, &error)) << name << ": " << error.message;
    }
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
