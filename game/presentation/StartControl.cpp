/*
 * Ties the object's button to the hub's game start; the object is hidden before GameStart runs, so
 * the start's handlers already find it inactive.
 */
#include "game/presentation/StartControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/eventManger.h"

namespace game {

void StartControl::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    button->AddListener([this] { Press(); });
  }
}

void StartControl::Press() {
  gameObject().SetActive(false);
  eventManger::instance->GameStart();
}

}  // namespace game
