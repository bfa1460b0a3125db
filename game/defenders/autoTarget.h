#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The nearest-monster finder that every defender carries. It also keeps the two target flags
// on the spawner's monsters: `starget` for the knight's target, `ttarget` for the ranged
// attackers' target.
class autoTarget : public engine::Behaviour<autoTarget> {
 public:
  // Which flag a search marks.
  static constexpr int kKnight = 0;
  static constexpr int kRanged = 1;

  // The monster found by the last search; kept when a search finds nothing.
  engine::Handle<engine::GameObject> obj;

  // The listed monster nearest to (start_x, start_y); a tie goes to the later one in the
  // spawner's list. `num` 0 flags it as the knight's target, 1 as the ranged target, and
  // clears that flag on every other listed monster; any other value flags nothing. With an
  // empty list the previous result is returned again (nullptr once it is gone).
  engine::GameObject* tGetNearEnemy(float start_x, float start_y, int num);

  // Mirrors the object (negates the x of its local scale) and returns the new facing.
  bool Flip(bool facingRight);

 private:
  // The listed monsters alive in the search under way, in the list's order: the flags are set
  // on the same ones without asking their handles again.
  std::vector<engine::GameObject*> living_;
};

}  // namespace game
