/*
 * Fills the live save record when its owner wakes, then reports how that load went. Awake reads
 * the starting record from the content and hands it, with the save path, to LoadSaveOrStart; the
 * outcome and hold reason that come back decide the one-time notice. Later calls store a language
 * choice, or delete the progress and reload the scene.
 */
#include "game/persistence/CurrentInfo.h"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/persistence/SaveDataJson.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/StartRecord.h"

namespace game {

namespace {

SaveData StartingRecord(const engine::ContentSource& content) {
  const auto text = content.Read(kStartRecordFile);
  if (!text) {
    throw engine::ContentError(std::string(kStartRecordFile) + ": missing from " +
                               content.Describe());
  }
  std::string error;
  auto record = ReadStartRecord(*text, &error);
  if (!record) throw engine::ContentError(error);
  return std::move(*record);
}

}  // namespace

void CurrentInfo::Awake() {
  // The starting record is read even when a save file exists, so a missing or broken one throws
  // here in either case.
  const SaveData start = StartingRecord(world().content());
  LoadedSave loaded =
      LoadSaveOrStart(SaveSystem::SavePath(world().platform()), start, world().log());
  data = std::move(loaded.data);
  loadOutcome_ = loaded.outcome;
  saveHoldReason_ = std::move(loaded.holdSaves);
  world().liveFigures().Add(
      *this, "record", [this](nlohmann::ordered_json& out) { out = SaveDataToJson(data); },
      engine::LiveFigures::Readable::kOnceAwake);
}

std::string CurrentInfo::TakeLoadNotice() {
  if (noticeTaken_) return {};
  // Set before anything is checked, so a first call that finds nothing to tell also uses up the
  // notice.
  noticeTaken_ = true;
  if (loadOutcome_ == SaveOutcome::kUnreadable) return "saveunreadable";
  // Only one key is returned: a run restored from its backup that also holds its saves reports the
  // hold.
  if (savesHeld()) return "savenotkept";
  if (loadOutcome_ == SaveOutcome::kLoadedBackup) return "saverestored";
  if (loadOutcome_ == SaveOutcome::kStartedOver) return "savereset";
  return {};
}

std::string CurrentInfo::TakeReplacedNotice() {
  // Once cleared, the path has an empty file name, which is what later calls return.
  std::string name = replacedCopy_.filename().string();
  replacedCopy_.clear();
  return name;
}

bool CurrentInfo::SaveLanguageChoice() {
  // A hold that came from loading leaves this flag false and takes the ordinary save; HoldSaves
  // sets it.
  if (!fileIsNextStart_) return SaveSystem::SaveGame(world(), data);
  engine::Log& log = world().log();
  const auto file = SaveSystem::SavePath(world().platform());
  SaveError error;
  std::optional<SaveData> next = SaveSystem::LoadGame(file, log, &error);
  if (!next) {
    log.Write("Language not kept for the restart: " + error.message);
    return false;
  }
  // Only the language is carried over, because the rest of `data` would overwrite the progress the
  // next scene must start from.
  next->langCode = data.langCode;
  // The backup keeps the progress from before the file's record; it is not replaced.
  std::string problem;
  if (!engine::files::Write(engine::files::Owner::kPlayer, file, SaveSystem::ToFileBytes(*next),
                            &problem)) {
    log.Write("Language not kept for the restart: " + problem);
    return false;
  }
  // A write that succeeded can still leave a message here, so it is logged without failing the
  // call.
  if (!problem.empty()) log.Write("Save file written, but " + problem);
  return true;
}

void CurrentInfo::SaveDelete() {
  const auto file = SaveSystem::SavePath(world().platform());
  engine::files::Delete(file);
  // Otherwise the deleted progress would live on as the backup, and a later unreadable save
  // file would bring it back.
  engine::files::Delete(SaveSystem::BackupPath(file));
  world().log().Write("file delete");
  StartRoutine("LoadingMap", LoadingMap());
}

engine::Routine CurrentInfo::LoadingMap() {
  world().LoadScene("varlan");
  co_return;
}

}  // namespace game
