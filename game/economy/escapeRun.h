#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace game {

// Sits on a panel's close button: the back key presses it when its panel is the top-most open
// layer, so one press closes one layer.
class escapeRun : public engine::Behaviour<escapeRun> {
 public:
  bool pannel01 = false;  // the panel is of layer 1
  bool pannel02 = false;  // the panel is of layer 2
  engine::Handle<engine::Button> realButton;

  void Awake() override;
  void Update() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  int Layer() const { return pannel02 ? 2 : pannel01 ? 1 : 0; }

  // Whether a close button of the layer is shown anywhere but under `except`: a panel of that
  // layer is still open.
  static bool AnyShown(const engine::World& world, int layer, const engine::GameObject* except);
};

}  // namespace game
