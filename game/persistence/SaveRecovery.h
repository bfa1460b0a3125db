#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/persistence/SaveData.h"

namespace engine {
class Log;
}

namespace game {

// How the live record came to be at scene start.
enum class SaveOutcome {
  kLoaded,        // the save file read
  kCreated,       // there was no save file: the starting record was written as a new one
  kLoadedBackup,  // the save file did not load, its backup did and took its place
  kStartedOver,   // neither loaded: play starts from the starting record
  kUnreadable,    // the save file could not be read at all: play goes on from the backup, or
                  // the starting record, and nothing is saved over the file
};

struct LoadedSave {
  SaveData data;
  SaveOutcome outcome = SaveOutcome::kLoaded;
  // Why no save may be written during this run, or empty: a file that could not be read, or a
  // broken one that could be kept nowhere else, would be lost under the next save.
  std::string holdSaves;
};

// The record to play on, read from `file` or, when there is none, the starting record written
// as a new file ("filecreate"). A file that could not be read is read again, and when it still
// fails it is left alone. A file that was read and found bad is never overwritten by what
// replaces it: it is first kept aside as "<file>.bad-<n>" (a name not used before; copied, or
// moved when it cannot be copied), then the backup is tried; when the backup loads it becomes
// the save file again, otherwise the starting record does. When a file can be neither read nor
// kept aside, nothing is written and saves are held. Every step is logged. A record that loads
// is repaired from `start` (see RepairLoadedRecord); when a repair changed a value the file
// held, the file as read is first kept aside under a "<file>.bad-<n>" name, as a broken one is.
LoadedSave LoadSaveOrStart(const std::filesystem::path& file, const SaveData& start,
                           engine::Log& log);

// The language code of the record LoadSaveOrStart would play on, as far as reading alone tells:
// the save file's, or when it does not load its backup's; nothing when neither loads. Nothing
// is written or logged. For the first picture, shown before the save is loaded.
std::optional<std::string> SavedLanguage(const std::filesystem::path& file);

// How many kept-aside names a save file may use up.
inline constexpr int kQuarantineNames = 1000;

// The first "<file>.bad-<n>", n = 1 to kQuarantineNames, that does not exist yet; nothing, with
// the reason in `error`, when they are all taken or whether one exists cannot be told.
std::optional<std::filesystem::path> UnusedQuarantinePath(const std::filesystem::path& file,
                                                          std::string* error = nullptr);

}  // namespace game
