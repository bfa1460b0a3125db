#include "game/common/panelLayers.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game::panelLayers {

namespace {

constexpr int kLayers = 3;

// Hidden branches are skipped whole, so the walk visits only what is on the screen. Sets bit
// `layer` of `found` for every shown mark.
void Collect(const engine::GameObject& object, const engine::GameObject* except, unsigned& found) {
  if (&object == except || !object.IsAlive() || !object.activeSelf()) return;
  for (const panelMark* mark : object.GetComponents<panelMark>()) {
    const int layer = mark->PanelLayer();
    if (mark->enabled() && layer >= 0 && layer < kLayers) found |= 1u << layer;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Collect(object.Child(i), except, found);
}

unsigned Shown(const engine::World& world, const engine::GameObject* except) {
  unsigned found = 0;
  for (const auto& root : world.roots())
    Collect(*root, except, found);
  return found;
}

}  // namespace

bool Open(const engine::World& world, int layer, const engine::GameObject* except) {
  return layer >= 0 && layer < kLayers && (Shown(world, except) & (1u << layer)) != 0;
}

int Top(const engine::World& world) {
  const unsigned found = Shown(world, nullptr);
  for (int layer = kLayers - 1; layer >= 0; --layer)
    if (found & (1u << layer)) return layer;
  return -1;
}

}  // namespace game::panelLayers
