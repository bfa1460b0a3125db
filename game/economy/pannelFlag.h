#pragma once

#include "engine/core/Component.h"

namespace game {

// On a panel that code opens and closes: while the panel is shown, the interface controller's
// flag of its layer is set, so the back key finds it and presses its close button.
class pannelFlag : public engine::Behaviour<pannelFlag> {
 public:
  int layer = 1;  // 0, 1 or 2

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on) const;
};

}  // namespace game
