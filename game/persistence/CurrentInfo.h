#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveRecovery.h"

namespace game {

// Owns the live save record for as long as the game scene runs. It loads the record when its
// object is created, before any start-up handler of the scene runs, so every handler sees it;
// other parts read and write `data` in place and save it with SaveSystem::SaveGame.
class CurrentInfo final : public engine::Behaviour<CurrentInfo> {
 public:
  // The live record: set up when the owner wakes, replaced only there.
  SaveData data;

  // Loads the save file of the data folder, or writes the content's starting record as a new
  // one (see LoadSaveOrStart). A missing or broken starting record stops start-up with an
  // exception that names the file and the member.
  void Awake() override;

  // Deletes the save file and its backup, logs "file delete" and reloads the game scene, whose
  // fresh owner then starts over from the starting record. Bound to an interface control.
  void SaveDelete();

  // How `data` was obtained, so the interface can tell the player about a recovered save.
  SaveOutcome loadOutcome() const { return loadOutcome_; }

  // True when no save may be written during this run (see LoadSaveOrStart), and why.
  bool savesHeld() const { return !saveHoldReason_.empty(); }
  const std::string& saveHoldReason() const { return saveHoldReason_; }
  // From now on this run writes no save: the file holds what the next scene must start from.
  void HoldSaves(std::string reason) {
    saveHoldReason_ = std::move(reason);
    fileIsNextStart_ = true;
  }

  // Saves `data` after the player chose its `langCode`. While saves are held because the file
  // holds the next scene's start (HoldSaves), the choice goes into the file's record instead, so
  // the next scene starts in that language with the progress the file holds; false when it
  // could not be kept.
  bool SaveLanguageChoice();

  // The text key of the store notice that tells the player what became of the save file
  // (restored from its backup, started over, not saving), the first time it is asked for;
  // empty otherwise and when there is nothing to tell.
  std::string TakeLoadNotice();

  // Where the progress that this run's start replaced (an import) is kept, to tell the player.
  void KeptReplacedProgress(std::filesystem::path copy) { replacedCopy_ = std::move(copy); }
  // The kept copy's file name the first time it is asked for, empty otherwise.
  std::string TakeReplacedNotice();

 private:
  engine::Routine LoadingMap();

  SaveOutcome loadOutcome_ = SaveOutcome::kLoaded;
  std::string saveHoldReason_;
  bool fileIsNextStart_ = false;
  bool noticeTaken_ = false;
  std::filesystem::path replacedCopy_;
};

}  // namespace game
