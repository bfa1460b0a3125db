#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/gameManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game::monsterInputs {

// The values the damage formulas read from the save record and the game controller. A level
// list shorter than the index asked for counts as level 0, so a record from an older version
// weakens a hit instead of crashing the battle.

inline const SaveData& Record() {
  return gameManger::instance->saveInfo->data;
}

inline float LevelAt(const std::vector<std::int32_t>& levels, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) return 0.0f;
  return static_cast<float>(levels[static_cast<std::size_t>(index)]);
}

inline float ValueAt(const std::vector<float>& values, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= values.size()) return 0.0f;
  return values[static_cast<std::size_t>(index)];
}

// A whole-number percent bonus as a factor: 20 gives 1.2.
inline float Percent(float percent) {
  return 1.0f + percent / 100.0f;
}

// 1.2 when the equipped soldier is one of the two kinds that strengthen this attack, else 1.
inline float SoldierBoost(std::string_view a, std::string_view b) {
  const std::string& name = gameManger::instance->soldierName;
  return name == a || name == b ? 1.2f : 1.0f;
}

inline bool SoldierIs(std::string_view a, std::string_view b) {
  const std::string& name = gameManger::instance->soldierName;
  return name == a || name == b;
}

}  // namespace game::monsterInputs
