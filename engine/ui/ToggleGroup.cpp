/*
 * Keeps a list of handles to its toggles, which Toggle::SetGroup adds to and removes from; both
 * steps also drop handles whose toggle is gone.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const Handle<Toggle>& t) { return !t; });
  for (const auto& t : toggles_)
    if (t.get() == &toggle) return;
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& on) {
  // Walks a copy, because SetIsOn runs handlers that may register or unregister toggles and so
  // invalidate an iteration over toggles_. Each handle is tested when reached, since an earlier
  // handler may have destroyed its toggle.
  const std::vector<Handle<Toggle>> toggles = toggles_;
  for (const auto& t : toggles) {
    if (Toggle* other = t.get(); other && other != &on) other->SetIsOn(false);
  }
}

bool ToggleGroup::AnyOn() const {
  // A dead handle can stay listed until the next Register or Unregister, hence the test before
  // isOn().
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::RemapReferences(const ReferenceMap& map) {
  // A copied group's members are the copied toggles, which register themselves again.
  std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return map.Lookup(t.get()) != nullptr; });
}

}  // namespace engine
