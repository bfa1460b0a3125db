/*
 * Restarts the flicker at every showing, so an interrupted run does not overlap a new one; a full
 * run takes 2.1 seconds and ends with the collider object shown.
 */
#include "game/defenders/pet_01_skillCollider.h"

namespace game {

void pet_01_skillCollider::OnEnable() {
  StopRoutine("ColliderOnOff");
  StartRoutine("ColliderOnOff", ColliderOnOff());
}

engine::Routine pet_01_skillCollider::ColliderOnOff() {
  for (int i = 0; i < kShowings; ++i) {
    if (capsule) capsule->SetActive(false);
    co_await engine::WaitSeconds{kWindow};
    if (capsule) capsule->SetActive(true);
    co_await engine::WaitSeconds{kWindow};
  }
}

}  // namespace game
