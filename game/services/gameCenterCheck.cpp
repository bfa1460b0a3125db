#include "game/services/gameCenterCheck.h"

#include "engine/ui/Button.h"
#include "game/economy/uiManger.h"
#include "game/services/gpgManger.h"

namespace game {

void gameCenterCheck::Awake() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) return;
  engine::Handle<gameCenterCheck> alive(this);
  button->AddListener([alive] {
    if (alive) alive->LoginCheck();
  });
}

void gameCenterCheck::LoginCheck() {
  if (!gpgManger::instance || !gpgManger::instance->CheckLogin()) {
    if (uiManger::instance) uiManger::instance->StoreTextChange("slogincheck");
    return;
  }
  // The real button stays hidden behind this one, so its handlers are run directly.
  if (realButton) realButton->onClick.Invoke();
}

}  // namespace game
