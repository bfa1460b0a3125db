/*
 * Copies the speaker's x to the bubble, directly for a world object and through camera and canvas
 * for an interface one. A missing speaker, canvas or camera leaves the bubble where it was.
 */
#include "game/presentation/textPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// The search starts at the object itself and climbs the parents, so the nearest canvas wins; null
// means there is none.
const engine::Canvas* CanvasOf(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (const auto* canvas = o->GetComponent<engine::Canvas>()) return canvas;
  return nullptr;
}

}  // namespace

void textPosition::LateUpdate() {
  if (!textSpeaker) return;
  const engine::Vec2 speaker = textSpeaker->transform().Position();
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  // No RectTransform means the bubble lives in the world, where the speaker's x needs no
  // conversion.
  if (!rect) {
    transform().SetPosition({speaker.x, transform().Position().y});
    return;
  }
  const engine::Canvas* canvas = CanvasOf(gameObject());
  const auto* view = world().FindObjectOfType<engine::Camera>();
  if (!canvas || !view) return;
  const float x = canvas->ScreenToCanvas(view->WorldToScreen(speaker)).x;
  // Anchored at the canvas's left edge, the anchored x is the canvas x.
  rect->anchoredPosition.x = x;
}

void textPosition::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(textSpeaker);
}

}  // namespace game
