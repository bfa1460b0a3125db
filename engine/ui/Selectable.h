#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The base of the controls the pointer works: button, toggle and slider. A control that is not
// interactable (or whose object is hidden) ignores presses; its target graphic shows the state
// by a tint: pressed while the pointer holds it, dimmed while it is not interactable.
class Selectable : public Component {
 public:
  bool interactable = true;
  void SetInteractable(bool on) { interactable = on; }
  // The graphic that shows the state; when empty, the Graphic on the same object.
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // Held by the pointer, or by a key bound to the control.
  bool IsPressed() const { return pressed_ || keyHeld_; }
  // A key bound to the control holds it down as the pointer would, until it is let go.
  void SetKeyHeld(bool held) { keyHeld_ = held; }

  // From the event system: the pointer went down on the control, moved while held (slider),
  // went up, or went up over the control it went down on (a click).
  virtual void OnPointerDown(Vec2 /*canvasPoint*/) { pressed_ = true; }
  virtual void OnPointerDrag(Vec2 /*canvasPoint*/) {}
  virtual void OnPointerUp() { pressed_ = false; }
  virtual void OnPointerClick() {}
  // Whether a drag that starts on the control belongs to it rather than to a scroll view.
  virtual bool TakesDrag() const { return false; }

  // Before each layout: the tint of the target graphic, and the control's own parts.
  virtual void BeforeLayout();
  void RemapReferences(const ReferenceMap& map) override;

 private:
  bool pressed_ = false;
  bool keyHeld_ = false;
};

}  // namespace engine
