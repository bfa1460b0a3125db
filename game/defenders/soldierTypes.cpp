/*
 * Turns the attack and skill names used in content into enum values and back. Each array is
 * indexed by the enum's number, so one table serves both directions.
 */
#include "game/defenders/soldierTypes.h"

#include <array>

namespace game {

namespace {

// The order must match attackType: "bow" sits at index 3, the value of attackType::bow.
constexpr std::array<std::string_view, 7> kAttackNames = {
    "fireball", "iceball", "LightningBall", "bow", "bowNone", "bomb", "ninja"};
constexpr std::array<std::string_view, 8> kSkillNames = {
    "none",      "meteo",         "frostRain", "frostLightning",
    "arrowShot", "arrowShotNone", "redBomb",   "wind"};

template <class Enum, std::size_t N>
std::optional<Enum> Lookup(const std::array<std::string_view, N>& names, std::string_view name) {
  // The match is exact, case included; an unknown name gives nullopt.
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Enum>(i);
  return std::nullopt;
}

}  // namespace

std::optional<attackType> AttackTypeFromName(std::string_view name) {
  return Lookup<attackType>(kAttackNames, name);
}

std::optional<skillType> SkillTypeFromName(std::string_view name) {
  return Lookup<skillType>(kSkillNames, name);
}

std::string_view AttackTypeName(attackType type) {
  return kAttackNames[static_cast<std::size_t>(type)];
}

std::string_view SkillTypeName(skillType type) {
  return kSkillNames[static_cast<std::size_t>(type)];
}

}  // namespace game
