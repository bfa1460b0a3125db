/*
 * Draws a kind in two steps: a percentage roll picks the tier, then a second random number picks a
 * kind inside that tier's range. The pool's boundaries are shared by the draw and by the reverse
 * lookup from kind to tier.
 */
#include "game/economy/DrawOdds.h"

#include "engine/core/Random.h"

namespace game {

DrawTier TierOf(float r) {
  if (r >= 20.0f) return DrawTier::common;
  if (r > 0.2f) return DrawTier::rare;
  return DrawTier::top;
}

int FirstOfTier(const PoolTiers& pool, DrawTier tier) {
  switch (tier) {
    case DrawTier::common:
      return 0;
    case DrawTier::rare:
      return pool.rareFirst;
    case DrawTier::top:
      return pool.topFirst;
  }
  return 0;
}

int EndOfTier(const PoolTiers& pool, DrawTier tier) {
  switch (tier) {
    case DrawTier::common:
      return pool.rareFirst;
    case DrawTier::rare:
      return pool.topFirst;
    case DrawTier::top:
      return pool.count;
  }
  return pool.count;
}

// Expects a kind of the pool: a negative one reads as common, one past the end as top.
DrawTier TierOfKind(const PoolTiers& pool, int kind) {
  if (kind < pool.rareFirst) return DrawTier::common;
  if (kind < pool.topFirst) return DrawTier::rare;
  return DrawTier::top;
}

int KindForRoll(engine::Random& random, const PoolTiers& pool, float r) {
  const DrawTier tier = TierOf(r);
  // For soldiers, a roll of 5 is rare and asks for 7 to 14, where 14 is already the first top
  // kind.
  return random.Range(FirstOfTier(pool, tier), EndOfTier(pool, tier));
}

int RollKind(engine::Random& random, const PoolTiers& pool) {
  return KindForRoll(random, pool, random.Range(0.0f, 100.0f));
}

}  // namespace game
