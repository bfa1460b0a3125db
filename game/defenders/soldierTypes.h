#pragma once

#include <optional>
#include <string_view>

namespace game {

// What a soldier's normal attack throws.
enum class attackType {
  fireball = 0,
  iceball = 1,
  LightningBall = 2,
  bow = 3,
  bowNone = 4,
  bomb = 5,
  ninja = 6
};

// Which area skill a soldier casts when its cooldown releases it.
enum class skillType {
  none = 0,
  meteo = 1,
  frostRain = 2,
  frostLightning = 3,
  arrowShot = 4,
  arrowShotNone = 5,
  redBomb = 6,
  wind = 7
};

// The values by their names as content writes them ("fireball", "frostRain", ...).
std::optional<attackType> AttackTypeFromName(std::string_view name);
std::optional<skillType> SkillTypeFromName(std::string_view name);
std::string_view AttackTypeName(attackType type);
std::string_view SkillTypeName(skillType type);

}  // namespace game
