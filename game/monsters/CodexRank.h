#pragma once

#include <optional>
#include <string_view>

namespace game {

// One row of the codex's rank table: the kills a rank needs, its count text and its jewels.
struct CodexRank {
  int killsNeeded = 0;
  std::string_view countText;
  int jewels = 0;

  // The last rank that can still be claimed; one more makes the entry complete.
  static constexpr int kLastClaimable = 5;
  static constexpr int kComplete = 6;
  // The bonus percent a complete middle or boss entry adds.
  static constexpr float kBonus = 0.5f;

  // The row of rank 0 to 5, or none for a complete or impossible rank.
  static std::optional<CodexRank> Of(int rank);
};

}  // namespace game
