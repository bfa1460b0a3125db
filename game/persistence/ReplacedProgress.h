#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Culture.h"
#include "game/persistence/SaveData.h"

namespace engine {
class Log;
class World;
}  // namespace engine

namespace game {

// Progress that an import, a cloud copy or a restore replaced. The backup alone would not keep
// it: the next ordinary save rotates the backup away. So the save file it replaces is copied to
// "<file>.replaced-<n>-<YYYYMMDD>-<HHMM>" (n counts up, the date and time are the wall clock's),
// a name no save touches, and the newest kReplacedKept such copies are kept.
inline constexpr int kReplacedKept = 5;

struct ReplacedFile {
  std::filesystem::path path;
  int number = 0;
};

// The kept copies of `file`, newest first.
std::vector<ReplacedFile> ReplacedProgressFiles(const std::filesystem::path& file);

struct ProgressReplaced {
  bool saved = false;
  // The copy of the progress replaced; nothing when there was no save file.
  std::optional<std::filesystem::path> kept;
};

// Keeps the save file as a replaced copy, then saves `record` in its place (the previous file
// kept as the backup, as every save does). When the copy cannot be made nothing is saved: the
// progress would be lost. Every step is logged, the copy's name among them.
ProgressReplaced ReplaceProgress(const std::filesystem::path& file, const SaveData& record,
                                 engine::LocalDateTime now, engine::Log& log);
// The same for the world's save file, unless its saves are held.
ProgressReplaced ReplaceProgress(engine::World& world, const SaveData& record);

}  // namespace game
