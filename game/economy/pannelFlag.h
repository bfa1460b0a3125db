#pragma once

#include "game/common/panelLayers.h"

namespace game {

// On a panel that code opens and closes: while the panel is shown, the interface controller's
// flag of its layer is set, so the back key finds it and presses its close button.
class pannelFlag : public engine::Behaviour<pannelFlag, panelMark> {
 public:
  int layer = 1;  // 0, 1 or 2

  int PanelLayer() const override { return layer; }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
