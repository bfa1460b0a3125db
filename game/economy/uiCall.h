#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Binds the button on its object to the interface controller: pressing it shows and hides the
// given objects, then runs the named operations in order ("PannelONFlag", "LastRestart",
// "SolTPannelOn", ...).
class uiCall : public engine::Behaviour<uiCall> {
 public:
  std::vector<std::string> calls;
  std::vector<engine::Handle<engine::GameObject>> show;
  std::vector<engine::Handle<engine::GameObject>> hide;
  engine::Handle<engine::GameObject> pannel;  // for the tab operations

  // The operation names a scene may use.
  static bool Known(const std::string& call);

  void Awake() override;
  void Press();
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
