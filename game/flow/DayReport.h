#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

// Who dealt a hit. A burn or a poison counts for whoever set it on the monster.
enum class damageSource : std::uint8_t {
  knightSword,
  knightStun,
  archerArrow,
  archerSkill,  // the power arrow and the rapid fire
  soldierShot,
  soldierArea,
  petGround,
  petSky,
};
inline constexpr std::size_t kDamageSources = 8;

// Where the day's gold, runes and jewels came from. The gold buff's part of a coin counts for
// the buff, the rest for the kill.
enum class earnSource : std::uint8_t { kills, quest, codex, boxes, buffs, daily };
inline constexpr std::size_t kEarnSources = 6;

enum class currency : std::uint8_t { gold, runes, jewels };
inline constexpr std::size_t kCurrencies = 3;

// The names the dump and the statistics file use.
std::string_view SourceName(damageSource source);
std::string_view EarnName(earnSource from);
std::string_view CurrencyName(currency kind);

// What a hit is, for the report: its source, and whether it is a tick of a burn or a poison.
struct HitBy {
  damageSource source = damageSource::knightSword;
  bool status = false;
};

// One day's figures: the health each source took from monsters (overkill not counted, the
// status part beside it), the killing blows, what was earned and the castle's health each
// second of the day.
struct DayReport {
  int serial = 0;  // counts the days recorded since the game started; 0 is none
  int day = 0;
  bool ended = false;
  bool cleared = false;
  std::array<double, kDamageSources> damage{};
  std::array<double, kDamageSources> statusDamage{};  // part of `damage`
  std::array<std::int32_t, kDamageSources> kills{};
  std::array<std::array<double, kCurrencies>, kEarnSources> earned{};
  std::vector<float> castleHealth;  // 0..1 of the castle's maximum, one sample a second
  // The health lost by the day's monsters that are gone, by their own account (the health they
  // began with less what hits left them): the damage of the report must add up to it.
  double healthLost = 0.0;

  // Books a hit that left a monster with `after` of its `before`: a monster below 1 is dead,
  // so a killing blow takes all it had left and a hit on one already dead takes nothing.
  // Returns the health taken.
  double Hit(HitBy by, float before, float after);
  double TotalDamage() const;
  std::int32_t TotalKills() const;
  double Earned(currency kind) const;
  // The source's part of all damage, 0..1; the parts of a day with damage add up to 1.
  double Share(damageSource source) const;
};

}  // namespace game
