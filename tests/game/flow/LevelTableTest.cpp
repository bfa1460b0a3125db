/*
 * Checks that a day table is read correctly and that a bad one is refused with a message exact
 * enough to find the mistake. A small generator writes valid JSON of any length, so the error
 * cases differ from a good table in one point each. The last test fixes some monster values and
 * the lookup of types by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/level.h"
#include "game/monsters/monsetrType.h"

namespace {

// With bossLast false the boss rows keep their ordinary monster but lack the boss, which gives a
// table that is valid JSON and still breaks the rule.
std::string Table(int rows, bool bossLast = true) {
  std::string text = "{\"levelItems\":[";
  for (int r = 0; r < rows; ++r) {
    if (r) text += ",";
    // Every fifth day is a boss day: r = 4 is day 5.
    const bool boss = (r + 1) % 5 == 0;
    text += "{\"name\":\"day " + std::to_string(r + 1) + "\",\"monsterList\":[\"1_a\"";
    if (boss && bossLast) text += ",\"2_boss\"";
    text += "]}";
  }
  return text + "]}";
}

TEST(LevelTable, ReadsRowsOfTemplateNames) {
  const game::level table = game::level::Parse(Table(100), "levels.json");
  ASSERT_EQ(table.levelItems.size(), 100u);
  EXPECT_EQ(table.levelItems[4].monsterList.back(), "2_boss");
  EXPECT_EQ(table.levelItems[0].name, "day 1");
}

TEST(LevelTable, BadTablesAreRefusedNamingTheFileAndRow) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Messages count rows from 0 and days from 1, so row 4 is day 5. The last case has a single row
  // and still reports its bad entry, so entries are checked before the number of rows.
  const Case cases[] = {
      {"{", "levels.json: not valid JSON"},
      {"[]", "levels.json: needs an object with the array \"levelItems\""},
      {Table(95), "levels.json: needs at least 96 rows, has 95"},
      {Table(100, false),
       "levels.json: row 4 (day 5): a boss row needs monsters and the boss last"},
      {"{\"levelItems\":[{\"monsterList\":[3]}]}",
       "levels.json: row 0 (day 1): \"monsterList\" holds template names (non-empty strings)"},
  };
  for (const Case& c : cases) {
    try {
      game::level::Parse(c.text, "levels.json");
      // Reached when nothing was thrown; without it, an accepted bad table would pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(MonsterTypes, TheTypeTableFixesHealthDamageSpeedAndBosses) {
  const auto golemBoss = game::StatsOf(game::monsetrType::golemBoss);
  EXPECT_EQ(golemBoss.health, 1600);
  EXPECT_FLOAT_EQ(golemBoss.damage, 4);
  EXPECT_FLOAT_EQ(golemBoss.speed, 0.2f);
  EXPECT_TRUE(golemBoss.boss);
  EXPECT_FALSE(game::StatsOf(game::monsetrType::fastMiddel).boss);
  EXPECT_EQ(game::MonsterTypeFromName("slowBoss"), game::monsetrType::slowBoss);
  EXPECT_FALSE(game::MonsterTypeFromName("dragon").has_value());
}

}  // namespace
