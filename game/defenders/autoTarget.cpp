/*
 * Finds the closest listed monster in one pass and keeps it in `obj`, then, for a knight or ranged
 * search, walks the list again to write that search's target flags. Both passes skip empty
 * entries, and the result is handed out as a raw pointer.
 */
#include "game/defenders/autoTarget.h"

#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"

namespace game {

engine::GameObject* autoTarget::tGetNearEnemy(float start_x, float start_y, int num) {
  if (!spawnManger::instance) return obj.get();
  const auto& listed = spawnManger::instance->spawnObjList;
  // Also the search radius: a monster farther away than this is not picked. Distances 5, 3, 3 end
  // on the third entry.
  float best = 10000.0f;
  bool found = false;
  for (const auto& candidate : listed) {
    if (!candidate) continue;
    const engine::Vec2 p = candidate->transform().Position();
    const float d = engine::Vec2::Distance({start_x, start_y}, p);
    if (d <= best) {
      obj = candidate;
      best = d;
      found = true;
    }
  }
  // Flagging the final best and clearing the rest is what re-flagging at every new best
  // leaves behind.
  if (found && (num == kKnight || num == kRanged)) {
    for (const auto& candidate : listed) {
      if (!candidate) continue;
      if (monster* m = candidate->GetComponent<monster>()) {
        // A reference, so the assignment below writes into the monster itself.
        bool& flag = num == kKnight ? m->starget : m->ttarget;
        flag = candidate == obj;
      }
    }
  }
  return obj.get();
}

bool autoTarget::Flip(bool facingRight) {
  engine::Transform& t = transform();
  const engine::Vec2 scale = t.LocalScale();
  t.SetLocalScale({-scale.x, scale.y});
  return !facingRight;
}

}  // namespace game
