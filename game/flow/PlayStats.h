#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/DayReport.h"

namespace game {

// The player's totals that the save record does not hold, kept in a file of their own beside
// the save (the record keeps its shape): damage by source, summons, days cleared, kills by
// monster kind (the record only holds them since the codex's last claim) and the time played.
struct PlayStats {
  static constexpr std::string_view kFileName = "/playstats.json";
  static constexpr std::size_t kKinds = 100;  // by codex number, as the record's lists

  std::array<double, kDamageSources> damage{};
  std::int64_t summons = 0;
  std::int64_t daysCleared = 0;
  std::vector<std::int64_t> killsByKind = std::vector<std::int64_t>(kKinds, 0);
  double playSeconds = 0.0;  // wall time the game ran unpaused

  std::string ToBytes() const;
  // The totals in `bytes`, or nothing with the reason in `problem`: a member of the wrong type,
  // a negative or non-finite number, a list of the wrong length. Unknown members are ignored.
  static std::optional<PlayStats> FromBytes(std::string_view bytes, std::string& problem);
};

}  // namespace game
