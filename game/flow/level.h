#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Content.h"

namespace game {

// One row of the level table: the monster templates of a day, by template name. On boss rows
// (every fifth) the last entry is the boss.
struct levelItem {
  std::string name;
  std::vector<std::string> monsterList;
};

// The level table: row r serves day r + 1; rows 47 and 95 also serve the rune and gold dungeons.
struct level {
  std::vector<levelItem> levelItems;

  static constexpr std::size_t kRuneDungeonRow = 47;
  static constexpr std::size_t kGoldDungeonRow = 95;
  static constexpr std::size_t kMinimumRows = 96;

  // Reads "levels.json" text. Every row needs at least one monster (two on boss rows, the boss
  // last), and there must be at least 96 rows. Throws std::runtime_error naming the file, the
  // row and the problem.
  static level Parse(std::string_view text, std::string_view file);
};

}  // namespace game
