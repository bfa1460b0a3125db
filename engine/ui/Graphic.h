#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Painter;

// What a graphic needs to draw itself: its rectangle on the logical screen (y down) and the
// output pixels per canvas unit, for pictures and text that must be crisp.
struct UiDrawContext {
  Painter& painter;
  const Canvas& canvas;
  Rect screenRect;
  float pixelsPerUnit = 1.0f;
};

// Something an interface object shows: an image or a text. A raycast target catches the
// pointer: the top-most one under a press decides which control gets it, so a panel's
// backdrop keeps presses from the buttons behind it.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplies the colour: set by the control that uses this graphic (pressed, disabled).
  Color stateTint = Color::White();

  Color DrawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a};
  }
  virtual void Draw(UiDrawContext& context) = 0;
};

}  // namespace engine
