/*
 * Serves the codex's rank table by index, with a range check in front.
 */
#include "game/monsters/CodexRank.h"

#include <array>

namespace game {

namespace {

// Each rank pays half its kill count in jewels: 200 kills give 100.
constexpr std::array<CodexRank, 6> kRanks{{
    {20, "/20", 10},
    {100, "/100", 50},
    {200, "/200", 100},
    {500, "/500", 250},
    {1000, "/1000", 500},
    {5000, "/5000", 2500},
}};

}  // namespace

std::optional<CodexRank> CodexRank::Of(int rank) {
  if (rank < 0 || rank > kLastClaimable) return std::nullopt;
  return kRanks[static_cast<std::size_t>(rank)];
}

}  // namespace game
