/*
 * Writes the control's state into its graphic's tint, and leaves a remapped control with nothing
 * held.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"

namespace engine {

void Selectable::BeforeLayout() {
  Graphic* target = targetGraphic.get();
  if (!target) target = gameObject().GetComponent<Graphic>();
  if (!target) return;
  // Checked first, so a control disabled while held shows the disabled colour.
  if (!IsInteractable()) {
    target->stateTint = disabledColor;
  } else {
    target->stateTint = IsPressed() ? pressedColor : normalColor;
  }
}

void Selectable::RemapReferences(const ReferenceMap& map) {
  map.Remap(targetGraphic);
  pressed_ = false;
  keyHeld_ = false;
}

}  // namespace engine
