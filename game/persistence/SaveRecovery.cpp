#include "game/persistence/SaveRecovery.h"

#include <optional>
#include <string>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/persistence/SaveRepair.h"
#include "game/persistence/SaveSystem.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// How a file that cannot be copied aside may still be kept.
enum class WhenCopyFails { kMove, kGiveUp };

// Keeps a broken or repaired file, as it was read, under a fresh name (`what` says which, as
// "unreadable save file"). It is copied, so the file itself stays in place until something good
// replaces it atomically; a broken one that cannot be copied is moved, while a repaired one
// stays where the game loads it. Returns false when it could be kept nowhere, and then nothing
// may overwrite it.
bool KeepAside(const fs::path& file, const std::string& what, engine::Log& log,
               WhenCopyFails whenCopyFails = WhenCopyFails::kMove) {
  std::string error;
  const std::optional<fs::path> found = UnusedQuarantinePath(file, &error);
  if (!found) {
    log.Write("Could not keep the " + what + " aside: " + error);
    return false;
  }
  const fs::path& aside = *found;
  if (engine::files::Copy(file, aside, &error)) {
    log.Write("Kept the " + what + " as " + aside.string());
    return true;
  }
  log.Write("Could not copy the " + what + " aside: " + error);
  if (whenCopyFails == WhenCopyFails::kGiveUp) return false;
  if (engine::files::Rename(file, aside, &error)) {
    log.Write("Moved the " + what + " aside as " + aside.string());
    return true;
  }
  log.Write("Could not keep the " + what + " aside: " + error);
  return false;
}

// A save file read back whole: its bytes, its record when they load, and why not otherwise.
struct ReadBack {
  std::optional<std::string> bytes;
  std::optional<SaveData> data;
  SaveError error;
  SaveSystem::MissingMembers missing;
};

ReadBack ReadSaveFile(const fs::path& file) {
  ReadBack read;
  read.bytes = SaveSystem::ReadFileBytes(file, &read.error);
  if (read.bytes) read.data = SaveSystem::FromFileBytes(*read.bytes, &read.error, &read.missing);
  return read;
}

void Overwrite(const fs::path& file, std::string_view bytes, const std::string& what,
               engine::Log& log) {
  std::string error;
  if (!engine::files::Write(engine::files::Owner::kPlayer, file, bytes, &error)) {
    log.Write("Could not " + what + ": " + error);
  } else if (!error.empty()) {
    log.Write("Save file written, but " + error);
  }
}

LoadedSave Create(const fs::path& file, const SaveData& start, engine::Log& log) {
  if (SaveSystem::SaveGame(file, start, log)) log.Write("filecreate");
  return {start, SaveOutcome::kCreated, {}};
}

// The file may be good: it is left as it is, and so is the backup, which the next save would
// otherwise replace. Play goes on from the backup when it loads.
LoadedSave PlayOnUnreadable(const fs::path& file, const SaveData& start, const SaveError& error,
                            engine::Log& log) {
  log.Write("Save file could not be read: " + error.message);
  LoadedSave loaded{start, SaveOutcome::kUnreadable,
                    "the save file " + file.string() + " could not be read"};
  const fs::path backup = SaveSystem::BackupPath(file);
  if (engine::files::Exists(backup)) {
    ReadBack read = ReadSaveFile(backup);
    if (read.data) {
      RepairLoadedRecord(*read.data, start, read.missing, log);
      loaded.data = std::move(*read.data);
      log.Write("Playing on the backup save file " + backup.string());
    }
  }
  log.Write("Playing on without saving over the save file");
  return loaded;
}

LoadedSave RecoverBroken(const fs::path& file, const SaveData& start, engine::Log& log) {
  LoadedSave loaded{start, SaveOutcome::kStartedOver, {}};
  if (!KeepAside(file, "unreadable save file", log))
    loaded.holdSaves = "the unreadable save file " + file.string() + " could not be kept aside";

  const fs::path backup = SaveSystem::BackupPath(file);
  if (!engine::files::Exists(backup)) {
    log.Write("No backup save file to load");
  } else if (ReadBack read = ReadSaveFile(backup); read.data) {
    log.Write("Loaded the backup save file " + backup.string());
    // The backup becomes the save file again; the backup itself stays as it is.
    if (loaded.holdSaves.empty()) Overwrite(file, *read.bytes, "restore the save file", log);
    if (RepairLoadedRecord(*read.data, start, read.missing, log) &&
        !KeepAside(backup, "repaired backup save file", log, WhenCopyFails::kGiveUp) &&
        loaded.holdSaves.empty())
      loaded.holdSaves =
          "the repaired backup save file " + backup.string() + " could not be kept aside";
    loaded.data = std::move(*read.data);
    loaded.outcome = SaveOutcome::kLoadedBackup;
    return loaded;
  } else if (read.error.kind == SaveError::Kind::kUnreadable) {
    log.Write("Backup save file could not be read: " + read.error.message);
    if (loaded.holdSaves.empty())
      loaded.holdSaves = "the backup save file " + backup.string() + " could not be read";
  } else {
    log.Write("Backup save file did not load: " + read.error.message);
    if (!KeepAside(backup, "unreadable backup save file", log) && loaded.holdSaves.empty())
      loaded.holdSaves =
          "the unreadable backup save file " + backup.string() + " could not be kept aside";
  }
  if (loaded.holdSaves.empty())
    Overwrite(file, SaveSystem::ToFileBytes(start), "write the save file", log);
  log.Write("Started again from the starting record");
  return loaded;
}

}  // namespace

std::optional<std::string> SavedLanguage(const fs::path& file) {
  // Without a save file the game starts from the starting record, whatever backup there is.
  if (!engine::files::Exists(file)) return std::nullopt;
  if (ReadBack read = ReadSaveFile(file); read.data) return read.data->langCode;
  const fs::path backup = SaveSystem::BackupPath(file);
  if (!engine::files::Exists(backup)) return std::nullopt;
  if (ReadBack read = ReadSaveFile(backup); read.data) return read.data->langCode;
  return std::nullopt;
}

std::optional<fs::path> UnusedQuarantinePath(const fs::path& file, std::string* error) {
  for (int n = 1; n <= kQuarantineNames; ++n) {
    fs::path candidate = file;
    candidate += ".bad-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(candidate, ec) && !ec) return candidate;
    // A check that fails (no access, a name too long) fails for every n alike.
    if (ec) {
      if (error) *error = "cannot tell whether " + candidate.string() + " exists: " + ec.message();
      return std::nullopt;
    }
  }
  if (error)
    *error = "the names " + file.string() + ".bad-1 to -" + std::to_string(kQuarantineNames) +
             " are all taken";
  return std::nullopt;
}

LoadedSave LoadSaveOrStart(const fs::path& file, const SaveData& start, engine::Log& log) {
  if (!engine::files::Exists(file)) return Create(file, start, log);
  SaveError error;
  SaveSystem::MissingMembers missing;
  if (auto data = SaveSystem::LoadGame(file, log, &error, &missing)) {
    LoadedSave loaded{std::move(*data), SaveOutcome::kLoaded, {}};
    // The next save writes the repaired record: the file as it was read is kept first.
    if (RepairLoadedRecord(loaded.data, start, missing, log) &&
        !KeepAside(file, "repaired save file", log, WhenCopyFails::kGiveUp)) {
      loaded.holdSaves = "the repaired save file " + file.string() + " could not be kept aside";
      log.Write("No save will be written: " + loaded.holdSaves);
    }
    return loaded;
  }
  if (error.kind == SaveError::Kind::kNotFound) return Create(file, start, log);
  if (error.kind == SaveError::Kind::kUnreadable) return PlayOnUnreadable(file, start, error, log);
  log.Write("Save file did not load: " + error.message);
  LoadedSave loaded = RecoverBroken(file, start, log);
  if (!loaded.holdSaves.empty()) log.Write("No save will be written: " + loaded.holdSaves);
  return loaded;
}

}  // namespace game
