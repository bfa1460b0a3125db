#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// Something that belongs to a panel of a layer: its close button, or the panel itself. Layer 0
// holds the panels opened from the battle (upgrades, shop, items, quest box, options), layers 1
// and 2 those opened over them (dungeon, services, banners; detail pages, video). A panel is
// open while one of its marks is on the screen.
class panelMark : public engine::Component {
 public:
  virtual int PanelLayer() const = 0;
};

// What is open, read from the screen rather than remembered, so that no way of closing a panel
// can leave a layer counted open with nothing shown (or the other way round).
namespace panelLayers {

// A mark of `layer` is shown anywhere but under `except` (a panel on its way out).
bool Open(const engine::World& world, int layer, const engine::GameObject* except = nullptr);
// The top-most open layer, or -1 with none open.
int Top(const engine::World& world);
// A panel of any layer is open: the battle is covered.
inline bool AnyOpen(const engine::World& world) {
  return Top(world) >= 0;
}

}  // namespace panelLayers

}  // namespace game
