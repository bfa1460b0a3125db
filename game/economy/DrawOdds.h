#pragma once

namespace engine {
class Random;
}  // namespace engine

namespace game {

// The three tiers of a draw, from the roll r in [0, 100]: common for r >= 20 (80 %), rare
// between (19.8 %), top for r <= 0.2 (0.2 %).
enum class DrawTier { common = 0, rare = 1, top = 2 };
DrawTier TierOf(float r);

// Where the tiers of a pool begin: kinds are ordered common, rare, top.
struct PoolTiers {
  int rareFirst = 0;
  int topFirst = 0;
  int count = 0;
};
inline constexpr PoolTiers kSoldierTiers{7, 14, 21};
inline constexpr PoolTiers kAcceTiers{7, 14, 21};
inline constexpr PoolTiers kGroundPetTiers{5, 9, 12};
inline constexpr PoolTiers kSkyPetTiers{3, 6, 9};

// The first and one past the last kind of a tier.
int FirstOfTier(const PoolTiers& pool, DrawTier tier);
int EndOfTier(const PoolTiers& pool, DrawTier tier);
// The tier a kind belongs to.
DrawTier TierOfKind(const PoolTiers& pool, int kind);
// A uniform kind of the tier the roll `r` picks.
int KindForRoll(engine::Random& random, const PoolTiers& pool, float r);
// Rolls r uniform in [0, 100], both ends possible, and picks a kind.
int RollKind(engine::Random& random, const PoolTiers& pool);

}  // namespace game
