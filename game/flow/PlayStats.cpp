/*
 * Turns the player's totals into JSON text and back. Writing has no failure path of its own, while
 * reading checks each known member and gives up at the first bad one with a reason, so a caller
 * gets a whole set of totals or none. The day recorder reads the file through this once at its
 * start and writes it again when the text has changed.
 */
#include "game/flow/PlayStats.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace game {

using nlohmann::json;
using nlohmann::ordered_json;

std::string PlayStats::ToBytes() const {
  // Ordered objects keep the members in the order they are added here, so equal totals give equal
  // bytes; the recorder compares those bytes to skip a needless write.
  ordered_json by = ordered_json::object();
  for (std::size_t i = 0; i < kDamageSources; ++i)
    by[std::string(SourceName(static_cast<damageSource>(i)))] = damage[i];
  const ordered_json out = {{"damage", std::move(by)},
                            {"summons", summons},
                            {"daysCleared", daysCleared},
                            {"killsByKind", killsByKind},
                            {"playSeconds", playSeconds}};
  return out.dump(1) + "\n";
}

namespace {

// A count or an amount: a finite number, not below zero.
bool Amount(const json& value, double& out) {
  if (!value.is_number()) return false;
  // The result is written before the range check, so after a false return it may hold a bad value;
  // FromBytes then drops the whole set.
  out = value.get<double>();
  return std::isfinite(out) && out >= 0.0;
}

bool Count(const json& value, std::int64_t& out) {
  double amount = 0.0;
  // The number passes through a double, which holds whole numbers exactly up to 2^53, about
  // 9.007e15; the limit stays below that and keeps the cast in range. A fraction is cut off: 2.7
  // counts as 2.
  if (!Amount(value, amount) || amount > 9.0e15) return false;
  out = static_cast<std::int64_t>(amount);
  return true;
}

}  // namespace

std::optional<PlayStats> PlayStats::FromBytes(std::string_view bytes, std::string& problem) {
  // With exceptions turned off, broken text comes back as a discarded value, tested next.
  const json in = json::parse(bytes, nullptr, false);
  if (in.is_discarded() || !in.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  // A member absent from the file keeps its default here, so a file without it still loads.
  PlayStats stats;
  if (const auto it = in.find("damage"); it != in.end()) {
    if (!it->is_object()) {
      problem = "\"damage\" is not an object";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < kDamageSources; ++i) {
      const std::string name(SourceName(static_cast<damageSource>(i)));
      const auto d = it->find(name);
      if (d != it->end() && !Amount(*d, stats.damage[i])) {
        problem = "\"damage." + name + "\" is not an amount";
        return std::nullopt;
      }
    }
  }
  for (const auto& [name, field] :
       {std::pair{"summons", &stats.summons}, std::pair{"daysCleared", &stats.daysCleared}}) {
    const auto it = in.find(name);
    if (it != in.end() && !Count(*it, *field)) {
      problem = std::string("\"") + name + "\" is not a count";
      return std::nullopt;
    }
  }
  if (const auto it = in.find("killsByKind"); it != in.end()) {
    // The exact length keeps the list at kKinds entries, the size the recorder checks a codex
    // number against.
    if (!it->is_array() || it->size() != kKinds) {
      problem = "\"killsByKind\" is not a list of " + std::to_string(kKinds) + " counts";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < kKinds; ++i) {
      if (!Count((*it)[i], stats.killsByKind[i])) {
        problem = "\"killsByKind\" entry " + std::to_string(i) + " is not a count";
        return std::nullopt;
      }
    }
  }
  if (const auto it = in.find("playSeconds"); it != in.end() && !Amount(*it, stats.playSeconds)) {
    problem = "\"playSeconds\" is not an amount";
    return std::nullopt;
  }
  return stats;
}

}  // namespace game
