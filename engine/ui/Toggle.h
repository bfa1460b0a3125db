#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

// An on/off control. Its value-changed handlers run on every change of the value, whether a
// press or code made it; setting the value it already has changes nothing.
class Toggle final : public Behaviour<Toggle, Selectable> {
 public:
  UiEvent<bool> onValueChanged;
  // Shown while on (a check mark); optional.
  Handle<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Joins a group in which at most one toggle is on (nullptr leaves it).
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }

  // What a press does when interactable: flips the value (a group may keep the last one on).
  bool Press();
  void OnPointerClick() override { Press(); }
  void BeforeLayout() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

}  // namespace engine
