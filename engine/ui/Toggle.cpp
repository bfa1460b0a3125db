/*
 * Holds the on/off state and reports a switch-on to the group, which turns the other toggles off
 * through their own SetIsOn. Those calls pass false and so do not call the group again.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/CallbackGuard.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the group and the handlers run, so they read the new state. The other toggles'
  // handlers run before this one's.
  isOn_ = on;
  ShowGraphic();
  if (on) {
    if (ToggleGroup* g = group_.get()) g->TurnOthersOff(*this);
  }
  GuardCallback(*this, "onValueChanged", [&] { onValueChanged.Invoke(on); });
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(*this);
  group_ = group;
  if (group) {
    group->Register(*this);
    if (isOn_) group->TurnOthersOff(*this);
  }
}

bool Toggle::Press() {
  if (!IsInteractable()) return false;
  const ToggleGroup* g = group_.get();
  // The press still counts as handled, though the value stays on and no handler runs.
  if (isOn_ && g && !g->allowSwitchOff) return true;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::BeforeLayout() {
  Selectable::BeforeLayout();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::RemapReferences(const ReferenceMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(graphic);
  map.Remap(group_);
  // Remapping the handle does not put this toggle on the group's list; Register does, and ignores
  // one already listed.
  if (ToggleGroup* g = group_.get()) g->Register(*this);
}

}  // namespace engine
