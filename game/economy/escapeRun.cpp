#include "game/economy/escapeRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/economy/uiManger.h"

namespace game {

void escapeRun::Awake() {
  if (!realButton) realButton = gameObject().GetComponent<engine::Button>();
}

void escapeRun::Update() {
  const auto* input = world().GetSystem<engine::Input>();
  if (!input || !input->BackPressed() || !realButton || !uiManger::instance) return;
  // The layer seen when the press arrived: closing one panel must not let the next one below
  // close in the same frame.
  if (uiManger::instance->BackLayer() == Layer()) realButton->Click();
}

void escapeRun::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(realButton);
}

}  // namespace game
