#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/common/panelLayers.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// Sits on a panel's close button: the back key presses it when its panel is the top-most open
// layer, so one press closes one layer.
class escapeRun : public engine::Behaviour<escapeRun, panelMark> {
 public:
  bool pannel01 = false;  // the panel is of layer 1
  bool pannel02 = false;  // the panel is of layer 2
  engine::Handle<engine::Button> realButton;

  void Awake() override;
  void Update() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  int Layer() const { return pannel02 ? 2 : pannel01 ? 1 : 0; }
  int PanelLayer() const override { return Layer(); }
};

}  // namespace game
