#include "game/economy/escapeRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/economy/uiManger.h"

namespace game {

void escapeRun::Awake() {
  if (!realButton) realButton = gameObject().GetComponent<engine::Button>();
}

void escapeRun::Update() {
  const auto* input = world().GetSystem<engine::Input>();
  if (!input || !input->BackPressed() || !realButton || !uiManger::instance) return;
  // The layer seen when the press arrived: closing one panel must not let the next one below
  // close in the same frame.
  if (uiManger::instance->BackLayer() == Layer()) realButton->Click();
}

void escapeRun::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(realButton);
}

namespace {

// Hidden branches are skipped whole, so the walk visits only what is on the screen.
bool ShownUnder(const engine::GameObject& object, int layer, const engine::GameObject* except) {
  if (&object == except || !object.IsAlive() || !object.activeSelf()) return false;
  for (const escapeRun* run : object.GetComponents<escapeRun>())
    if (run->enabled() && run->Layer() == layer) return true;
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    if (ShownUnder(object.Child(i), layer, except)) return true;
  return false;
}

}  // namespace

bool escapeRun::AnyShown(const engine::World& world, int layer, const engine::GameObject* except) {
  for (const auto& root : world.roots())
    if (ShownUnder(*root, layer, except)) return true;
  return false;
}

}  // namespace game
