/*
 * Claims the shared slot on waking, or destroys its own object when another hub holds it.
 */
#include "game/flow/eventManger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void eventManger::Awake() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
}

}  // namespace game
