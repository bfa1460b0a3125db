/*
 * Hides its own object a fixed time after Start, through a single routine.
 */
#include "game/presentation/logo.h"

#include "engine/core/GameObject.h"

namespace game {

void logo::Start() {
  StartRoutine("LogoDel", LogoDel());
}

engine::Routine logo::LogoDel() {
  co_await engine::WaitSeconds{kShown};
  gameObject().SetActive(false);
}

}  // namespace game
