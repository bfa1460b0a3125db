/*
 * Stops the earlier countdown before starting a new one, so showing the object again gives it the
 * full time.
 */
#include "game/presentation/timedHide.h"

#include "engine/core/GameObject.h"

namespace game {

void timedHide::OnEnable() {
  StopRoutine("HideLater");
  StartRoutine("HideLater", HideLater());
}

engine::Routine timedHide::HideLater() {
  co_await engine::WaitSeconds{seconds};
  gameObject().SetActive(false);
}

}  // namespace game
