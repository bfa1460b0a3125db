#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on: switching one on switches the others off.
class ToggleGroup final : public Behaviour<ToggleGroup> {
 public:
  // Whether a press may switch off the toggle that is on, leaving none on.
  bool allowSwitchOff = false;

  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Switches the group's other toggles off, with their handlers.
  void TurnOthersOff(Toggle& on);
  bool AnyOn() const;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
