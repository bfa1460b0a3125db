#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// A button that opens and closes panels: pressing it shows the `show` objects and hides the
// `hide` objects, with the button click sound.
class panelSwitch : public engine::Behaviour<panelSwitch> {
 public:
  std::vector<engine::Handle<engine::GameObject>> show;
  std::vector<engine::Handle<engine::GameObject>> hide;

  void Awake() override;
  void Press();
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
