/*
 * Keeps the base stats and text name of each monster kind in one constant table and answers
 * lookups by kind or by name from it.
 */
#include "game/monsters/monsetrType.h"

#include <array>

namespace game {

namespace {

struct Row {
  std::string_view name;
  MonsterStats stats;
};

// Rows must stay in the order of the enum's values: the lookups cast a kind to a row index, and
// the name search casts the index back.
constexpr std::array<Row, 12> kTypes{{
    {"nomal", {40, 0.2f, 0.8f, false}},
    {"nomalMiddel", {80, 0.2f, 0.8f, false}},
    {"nomalBoss", {800, 2, 0.4f, true}},
    {"fast", {20, 0.4f, 1, false}},
    {"fastMiddel", {40, 0.4f, 1, false}},
    {"fastBoss", {400, 4, 0.6f, true}},
    {"slow", {60, 0.3f, 0.4f, false}},
    {"slowMiddel", {120, 0.3f, 0.4f, false}},
    {"slowBoss", {1200, 3, 0.4f, true}},
    {"golem", {80, 0.4f, 0.2f, false}},
    {"golemMiddel", {160, 0.4f, 0.2f, false}},
    {"golemBoss", {1600, 4, 0.2f, true}},
}};

}  // namespace

MonsterStats StatsOf(monsetrType type) {
  return kTypes[static_cast<std::size_t>(type)].stats;
}

// The match is exact and case-sensitive; an unlisted name gives nullopt.
std::optional<monsetrType> MonsterTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    if (kTypes[i].name == name) return static_cast<monsetrType>(i);
  }
  return std::nullopt;
}

std::string_view MonsterTypeName(monsetrType type) {
  return kTypes[static_cast<std::size_t>(type)].name;
}

}  // namespace game
