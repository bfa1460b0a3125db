/*
 * Books hits on monsters into totals per source and works out sums, shares and display names from
 * them. Hit is the only function here that changes the report; the sums are recomputed on each
 * call, so no cached total can fall behind. Enum values index the arrays directly and unchecked.
 */
#include "game/flow/DayReport.h"

namespace game {

std::string_view SourceName(damageSource source) {
  // The order must match the enumerators, since the value is the index.
  constexpr std::array<std::string_view, kDamageSources> kNames = {
      "knightSword", "knightStun",  "archerArrow", "archerSkill",
      "soldierShot", "soldierArea", "petGround",   "petSky"};
  return kNames[static_cast<std::size_t>(source)];
}

std::string_view EarnName(earnSource from) {
  constexpr std::array<std::string_view, kEarnSources> kNames = {"kills", "quest", "codex",
                                                                 "boxes", "buffs", "daily"};
  return kNames[static_cast<std::size_t>(from)];
}

std::string_view CurrencyName(currency kind) {
  constexpr std::array<std::string_view, kCurrencies> kNames = {"gold", "runes", "jewels"};
  return kNames[static_cast<std::size_t>(kind)];
}

double DayReport::Hit(HitBy by, float before, float after) {
  if (before < 1.0f) return 0.0;
  const bool killing = after < 1.0f;
  // From 30 to 12 counts 18; from 30 to 0.4 counts the full 30 and a kill.
  const double taken = killing ? before : static_cast<double>(before) - after;
  if (taken <= 0.0) return 0.0;
  const auto i = static_cast<std::size_t>(by.source);
  damage[i] += taken;
  if (by.status) statusDamage[i] += taken;
  if (killing) kills[i] += 1;
  return taken;
}

double DayReport::TotalDamage() const {
  double sum = 0.0;
  for (const double d : damage)
    sum += d;
  return sum;
}

std::int32_t DayReport::TotalKills() const {
  std::int32_t sum = 0;
  for (const std::int32_t k : kills)
    sum += k;
  return sum;
}

double DayReport::Earned(currency kind) const {
  double sum = 0.0;
  for (const auto& from : earned)
    sum += from[static_cast<std::size_t>(kind)];
  return sum;
}

double DayReport::Share(damageSource source) const {
  const double total = TotalDamage();
  // A day without damage gives 0 instead of dividing by zero.
  return total > 0.0 ? damage[static_cast<std::size_t>(source)] / total : 0.0;
}

}  // namespace game
