#include "game/defenders/autoTarget.h"

#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"

namespace game {

engine::GameObject* autoTarget::tGetNearEnemy(float start_x, float start_y, int num) {
  if (!spawnManger::instance) return obj.get();
  const auto& listed = spawnManger::instance->spawnObjList;
  // Each handle is looked at once a pass, and the result kept only at the end: the search runs
  // for every defender every frame over the whole list.
  float best = 10000.0f;
  const engine::Handle<engine::GameObject>* nearest = nullptr;
  living_.clear();
  for (const auto& candidate : listed) {
    engine::GameObject* o = candidate.get();
    if (!o) continue;
    living_.push_back(o);
    const float d = engine::Vec2::Distance({start_x, start_y}, o->transform().Position());
    if (d <= best) {
      nearest = &candidate;
      best = d;
    }
  }
  if (!nearest) return obj.get();
  obj = *nearest;
  // Flagging the final best and clearing the rest is what re-flagging at every new best
  // leaves behind.
  if (num == kKnight || num == kRanged) {
    const engine::GameObject* chosen = obj.get();
    for (engine::GameObject* o : living_) {
      if (monster* m = o->GetComponent<monster>()) {
        bool& flag = num == kKnight ? m->starget : m->ttarget;
        flag = o == chosen;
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
