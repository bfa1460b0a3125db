#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/persistence/ReplacedProgress.h"

namespace game {

// The services panel's "Restore previous progress" list: the kept copies of progress that an
// import, a cloud copy or an earlier restore replaced, newest first, one entry button each.
// Pressing an entry restores that copy through gpgManger::RestoreProgress.
class progressRestore : public engine::Behaviour<progressRestore> {
 public:
  // Buttons with a "Text" child, filled from the top; those without a copy are hidden.
  std::array<engine::Handle<engine::GameObject>, kReplacedKept> entries;
  engine::Handle<engine::GameObject> emptyText;  // shown while no copy is kept

  void Awake() override;
  void OnEnable() override;
  void Restore(std::size_t entry);

  // The copies the entries show, as listed when the panel was last shown.
  const std::vector<std::filesystem::path>& listed() const { return listed_; }

 private:
  std::vector<std::filesystem::path> listed_;
};

}  // namespace game
