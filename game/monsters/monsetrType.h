#pragma once

#include <optional>
#include <string_view>

namespace game {

// The kinds of monster. Each fixes base health, base damage, speed and whether it is a boss.
enum class monsetrType {
  nomal = 0,
  nomalMiddel = 1,
  nomalBoss = 2,
  fast = 3,
  fastMiddel = 4,
  fastBoss = 5,
  slow = 6,
  slowMiddel = 7,
  slowBoss = 8,
  golem = 9,
  golemMiddel = 10,
  golemBoss = 11,
};

struct MonsterStats {
  float health;
  float damage;  // castle health per strike
  float speed;   // world units per second, to the left
  bool boss;
};

MonsterStats StatsOf(monsetrType type);
std::optional<monsetrType> MonsterTypeFromName(std::string_view name);
std::string_view MonsterTypeName(monsetrType type);

}  // namespace game
