#pragma once

#include <filesystem>

#include "game/persistence/SaveData.h"

namespace engine {
class Log;
}

namespace game {

// How the live record came to be at scene start.
enum class SaveOutcome {
  kLoaded,        // the save file read
  kCreated,       // there was no save file: the starting record was written as a new one
  kLoadedBackup,  // the save file did not read, its backup did and took its place
  kStartedOver,   // neither read: play starts from the starting record
};

struct LoadedSave {
  SaveData data;
  SaveOutcome outcome = SaveOutcome::kLoaded;
};

// The record to play on, read from `file` or, when there is none, the starting record written
// as a new file ("filecreate"). A file that does not load is never overwritten by what replaces
// it: it is first kept aside as "<file>.bad-<n>" (a name not used before), then the backup is
// tried; when the backup reads it becomes the save file again, otherwise the starting record
// does. Every step is logged. A record that loads has its short lists completed from `start`.
LoadedSave LoadSaveOrStart(const std::filesystem::path& file, const SaveData& start,
                           engine::Log& log);

// The first "<file>.bad-<n>", n = 1, 2, ..., that does not exist yet.
std::filesystem::path UnusedQuarantinePath(const std::filesystem::path& file);

}  // namespace game
