/*
 * Turns a button press into one call on the game controller, picked by comparing the `call` text
 * at press time. Without a controller, or with a text that matches no branch, the press does
 * nothing.
 */
#include "game/flow/flowCall.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/gameManger.h"

namespace game {

// Keep these names in step with the branches of Press.
bool flowCall::Known(const std::string& call) {
  return call == "DuenGonStart" || call == "DuenGonOff" || call == "CloverCheck" ||
         call == "AdsBannerOff";
}

void flowCall::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { Press(); });
}

void flowCall::Press() {
  if (!gameManger::instance) return;
  gameManger& gm = *gameManger::instance;
  if (call == "DuenGonStart") {
    gm.DuenGonStart(num);
  } else if (call == "DuenGonOff") {
    gm.DuenGonOff();
  } else if (call == "CloverCheck") {
    gm.CloverCheck();
  } else if (call == "AdsBannerOff") {
    gm.AdsBannerOff();
  }
}

}  // namespace game
