/*
 * Makes a button switch panels: Awake ties the click to Press, which works through two lists of
 * objects and skips empty handles.
 */
#include "game/presentation/panelSwitch.h"

#include "engine/ui/Button.h"
#include "game/flow/soundManger.h"

namespace game {

void panelSwitch::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    button->AddListener([this] { Press(); });
  }
}

void panelSwitch::Press() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  // Hiding comes first, so an object in both lists ends up shown.
  for (auto& object : hide) {
    if (object) object->SetActive(false);
  }
  for (auto& object : show) {
    if (object) object->SetActive(true);
  }
}

void panelSwitch::RemapReferences(const engine::ReferenceMap& map) {
  for (auto& object : show)
    map.Remap(object);
  for (auto& object : hide)
    map.Remap(object);
}

}  // namespace game
