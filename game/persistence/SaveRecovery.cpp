#include "game/persistence/SaveRecovery.h"

#include <string>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Keeps an unreadable file under a fresh name. It is copied when its bytes can be read, so the
// file itself stays in place until something good replaces it atomically. Returns false when
// it could be kept nowhere, and then nothing may overwrite it.
bool KeepAside(const fs::path& file, std::string_view what, engine::Log& log) {
  const fs::path aside = UnusedQuarantinePath(file);
  std::string error;
  bool kept = false;
  if (const auto bytes = engine::files::ReadAll(file, SaveSystem::kMaxFileBytes)) {
    kept = engine::files::ReplaceAtomically(aside, *bytes, nullptr, &error);
  } else {
    kept = engine::files::Rename(file, aside);
    if (!kept) error = "cannot rename it";
  }
  if (kept) {
    log.Write("Kept the unreadable " + std::string(what) + " as " + aside.string());
  } else {
    log.Write("Could not keep the unreadable " + std::string(what) + " aside: " + error);
  }
  return kept;
}

void CompleteLists(SaveData& data, const SaveData& start, engine::Log& log) {
  const auto lengthened = data.FillShortLists(start);
  if (lengthened.empty()) return;
  std::string keys;
  for (const auto key : lengthened)
    keys += (keys.empty() ? "" : ", ") + std::string(key);
  log.Write("Save record lists completed from the starting record: " + keys);
}

}  // namespace

fs::path UnusedQuarantinePath(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".bad-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(candidate, ec) && !ec) return candidate;
  }
}

LoadedSave LoadSaveOrStart(const fs::path& file, const SaveData& start, engine::Log& log) {
  if (!engine::files::Exists(file)) {
    SaveSystem::SaveGame(file, start, log);
    log.Write("filecreate");
    return {start, SaveOutcome::kCreated};
  }
  SaveError error;
  if (auto data = SaveSystem::LoadGame(file, log, &error)) {
    CompleteLists(*data, start, log);
    return {std::move(*data), SaveOutcome::kLoaded};
  }
  log.Write("Save file did not load: " + error.message);
  const bool mayReplace = KeepAside(file, "save file", log);

  const fs::path backup = SaveSystem::BackupPath(file);
  std::string written;
  if (!engine::files::Exists(backup)) {
    log.Write("No backup save file to load");
  } else {
    const auto bytes = engine::files::ReadAll(backup, SaveSystem::kMaxFileBytes);
    SaveError backupError{SaveError::Kind::kUnreadable, "cannot read " + backup.string()};
    auto data = bytes ? SaveSystem::FromFileBytes(*bytes, &backupError) : std::nullopt;
    if (data) {
      // The backup becomes the save file again; the backup itself stays as it is.
      if (mayReplace && !engine::files::ReplaceAtomically(file, *bytes, nullptr, &written))
        log.Write("Could not restore the save file from its backup: " + written);
      log.Write("Loaded the backup save file " + backup.string());
      CompleteLists(*data, start, log);
      return {std::move(*data), SaveOutcome::kLoadedBackup};
    }
    log.Write("Backup save file did not load: " + backupError.message);
    KeepAside(backup, "backup save file", log);
  }
  if (mayReplace &&
      !engine::files::ReplaceAtomically(file, SaveSystem::ToFileBytes(start), nullptr, &written))
    log.Write("Save file not written: " + written);
  log.Write("Started again from the starting record");
  return {start, SaveOutcome::kStartedOver};
}

}  // namespace game
