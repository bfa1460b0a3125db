#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The world camera: an orthographic view centred on its object's position. Moving the object
// (as a shake routine does) moves the view.
class Camera final : public Behaviour<Camera> {
 public:
  // Half the view height in world units: 5 shows 10 units top to bottom (about 17.8 across).
  float orthographicSize = 5.0f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

  // Logical screen units per world unit on a 1280 x 720 screen.
  float UnitsToScreen() const;
  // World position to logical screen position (y down) and back.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
};

}  // namespace engine
