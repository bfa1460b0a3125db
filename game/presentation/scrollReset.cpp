/*
 * Sets both offsets of the object's RectTransform at each enabling, so the list's size and place
 * are restored together; an object without one is left alone.
 */
#include "game/presentation/scrollReset.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void scrollReset::OnEnable() {
  resetScrollPos();
}

void scrollReset::resetScrollPos() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->SetOffsetMin({0.0f, -259.9003f});
  rect->SetOffsetMax({0.0f, 0.0f});
}

}  // namespace game
