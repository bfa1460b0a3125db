#include "game/economy/ScreenPoint.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Vec2 ScreenPoint(const engine::GameObject& control) {
  const auto* rect = control.GetComponent<engine::RectTransform>();
  auto* canvas = control.GetComponentInParent<engine::Canvas>();
  const auto* camera = control.world().FindObjectOfType<engine::Camera>();
  if (!rect || !canvas || !camera) return control.transform().Position();
  // A press that did not come through the pointer (a script, a shortcut) finds the canvas as
  // its last pointer event or drawing left it, maybe before the control was first shown.
  canvas->Layout();
  const engine::Rect screen = canvas->CanvasToScreen(rect->rect());
  // Canvas rectangles run y up, the screen y down: CanvasToScreen gives the screen box.
  return camera->ScreenToWorld({screen.x + screen.w * 0.5f, screen.y + screen.h * 0.5f});
}

}  // namespace game
