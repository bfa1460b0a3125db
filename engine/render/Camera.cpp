/*
 * Converts between world and logical screen positions; the two conversions are inverses and must
 * change together.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

float Camera::UnitsToScreen() const {
  // The lower bound keeps a zero or negative size from dividing by zero or flipping the view.
  const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  return static_cast<float>(RenderSystem::kLogicalHeight) / (2.0f * size);
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  const Vec2 centre = transform().Position();
  const float k = UnitsToScreen();
  // y is subtracted because world y points up: at 72 units per world unit and a camera at the
  // origin, (1, 1) lands on (712, 288).
  return {(world.x - centre.x) * k + RenderSystem::kLogicalWidth * 0.5f,
          RenderSystem::kLogicalHeight * 0.5f - (world.y - centre.y) * k};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  const Vec2 centre = transform().Position();
  const float k = UnitsToScreen();
  return {(screen.x - RenderSystem::kLogicalWidth * 0.5f) / k + centre.x,
          (RenderSystem::kLogicalHeight * 0.5f - screen.y) / k + centre.y};
}

}  // namespace engine
