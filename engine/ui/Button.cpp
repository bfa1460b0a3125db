/*
 * Turns a press into one guarded run of the click handlers, or refuses it.
 */
#include "engine/ui/Button.h"

#include "engine/core/CallbackGuard.h"

namespace engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  GuardCallback(*this, "onClick", [this] { onClick.Invoke(); });
  return true;
}

}  // namespace engine
