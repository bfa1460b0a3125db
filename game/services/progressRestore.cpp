/*
 * Binds each entry button once to its index and lists the kept copies anew whenever the panel is
 * enabled, so a press looks up its file in the list last shown. Restore then hides the panel and
 * hands that file to gpgManger.
 */
#include "game/services/progressRestore.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/common/Widgets.h"
#include "game/flow/soundManger.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/gpgManger.h"

namespace game {

void progressRestore::Awake() {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* button = entries[i] ? entries[i]->GetComponent<engine::Button>() : nullptr;
    if (!button) continue;
    engine::Handle<progressRestore> alive(this);
    button->AddListener([alive, i] {
      if (alive) alive->Restore(i);
    });
  }
}

void progressRestore::OnEnable() {
  listed_.clear();
  for (const ReplacedFile& copy : ReplacedProgressFiles(SaveSystem::SavePath(world().platform())))
    listed_.push_back(copy.path);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i]) continue;
    entries[i]->SetActive(i < listed_.size());
    if (i < listed_.size())
      widgets::SetText(entries[i]->Find("Text"), listed_[i].filename().string());
  }
  if (emptyText) emptyText->SetActive(listed_.empty());
}

void progressRestore::Restore(std::size_t entry) {
  // Indexes start at 0: with two copies listed, entry 2 is ignored.
  if (entry >= listed_.size()) return;
  if (soundManger::instance) soundManger::instance->ButtonSound();
  // A copy of the path, not a reference: OnEnable clears listed_, which would leave a reference
  // dangling.
  const std::filesystem::path copy = listed_[entry];
  gameObject().SetActive(false);
  if (gpgManger::instance) gpgManger::instance->RestoreProgress(copy);
}

}  // namespace game
