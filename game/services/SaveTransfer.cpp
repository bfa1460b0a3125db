/*
 * Carries a save in and out of the game as a file's content. ReadImportFile fetches the bytes,
 * CheckImport turns them into a repaired record or a refusal, and RefusalKey picks the message for
 * the player. Nothing here stores the record: putting it in place of the current save is left to
 * the caller.
 */
#include "game/services/SaveTransfer.h"

#include "engine/core/World.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/StartRecord.h"
#include "game/services/CloudCopy.h"

namespace game {

namespace {

using Refusal = ImportCheck::Refusal;

// kNone shares the answer of kNotRecord, so a refused import always carries a reason, even if the
// reader gave none.
Refusal RefusalOf(SaveRefusal refusal) {
  switch (refusal) {
    case SaveRefusal::kTooLarge:
      return Refusal::kTooLarge;
    case SaveRefusal::kNotJson:
      return Refusal::kNotJson;
    case SaveRefusal::kDamaged:
      return Refusal::kDamaged;
    case SaveRefusal::kNotRecord:
    case SaveRefusal::kNone:
      break;
  }
  return Refusal::kNotRecord;
}

}  // namespace

// The cap is the same limit that ReadCloudCopy sets for the text.
engine::files::ReadResult ReadImportFile(const std::filesystem::path& file) {
  return engine::files::Read(file, SaveSystem::kMaxFileBytes, engine::files::Owner::kPlayer);
}

// Either `record` is set, `refusal` is kNone and `problem` is empty, or there is no record and
// `refusal` says why.
ImportCheck CheckImport(const engine::files::ReadResult& read, engine::World& world) {
  using Status = engine::files::ReadResult::Status;
  ImportCheck check;
  if (!read.ok()) {
    check.refusal = read.status == Status::kMissing    ? Refusal::kMissing
                    : read.status == Status::kTooLarge ? Refusal::kTooLarge
                                                       : Refusal::kUnreadable;
    check.problem = read.error;
    return check;
  }
  const auto startText = world.content().Read(kStartRecordFile);
  // Set beforehand for the case where the content has no starting record, as ReadStartRecord is
  // not called then. The text has to be cleared again once the import succeeds.
  check.problem = "the starting record does not load";
  const auto start = startText ? ReadStartRecord(*startText, &check.problem) : std::nullopt;
  if (!start) {
    check.refusal = Refusal::kNoStart;
    return check;
  }
  SaveRefusal refusal = SaveRefusal::kNone;
  // The starting record supplies the members that an older save lacks.
  check.record = ReadImportedSave(read.bytes, *start, world.log(), &check.problem, &refusal);
  if (check.record) {
    check.problem.clear();
  } else {
    check.refusal = RefusalOf(refusal);
  }
  return check;
}

// Refusals without a message of their own, kNoStart among them, share the "importunreadable" text.
std::string RefusalKey(Refusal refusal) {
  switch (refusal) {
    case Refusal::kMissing:
      return "importmissing";
    case Refusal::kTooLarge:
      return "importtoolarge";
    case Refusal::kNotJson:
      return "importnotjson";
    case Refusal::kNotRecord:
      return "importnotrecord";
    case Refusal::kDamaged:
      return "importdamaged";
    case Refusal::kUnreadable:
    case Refusal::kNoStart:
    case Refusal::kNone:
      break;
  }
  return "importunreadable";
}

std::string ExportText(const SaveData& record) {
  return SaveSystem::ToJsonText(record);
}

}  // namespace game
