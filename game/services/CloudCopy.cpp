#include "game/services/CloudCopy.h"

#include "engine/platform/Utf8.h"
#include "game/persistence/NrbfString.h"
#include "game/persistence/SaveRepair.h"
#include "game/persistence/SaveSystem.h"

namespace game {

namespace {

std::size_t FieldCount() {
  std::size_t n = 0;
  SaveData::ForEachField([&n](std::string_view, auto) { ++n; });
  return n;
}

}  // namespace

std::optional<SaveData> ReadCloudCopy(std::string_view text, const SaveData& start,
                                      engine::Log& log, std::string* problem,
                                      SaveRefusal* refusal) {
  auto fail = [problem, refusal](SaveRefusal why, std::string what) -> std::optional<SaveData> {
    if (problem) *problem = std::move(what);
    if (refusal) *refusal = why;
    return std::nullopt;
  };
  if (refusal) *refusal = SaveRefusal::kNone;
  if (text.empty()) return fail(SaveRefusal::kNotJson, "the text is empty");
  if (text.size() > SaveSystem::kMaxFileBytes)
    return fail(SaveRefusal::kTooLarge, "the text is too large");
  if (::engine::utf8::FirstInvalidByte(text))
    return fail(SaveRefusal::kNotJson, "the text is not UTF-8");
  SaveError error{};
  SaveSystem::MissingMembers missing;
  auto record = SaveSystem::FromJsonText(text, &error, &missing);
  if (!record) {
    // JSON that parses but holds no object is JSON all the same, just not a record.
    const bool json = error.kind != SaveError::Kind::kBadJson ||
                      error.message.find("not an object") != std::string::npos;
    return fail(json ? SaveRefusal::kNotRecord : SaveRefusal::kNotJson,
                "the text is not a save record");
  }
  // Older saves lack a few members, which the starting record fills in; a text that lacks most
  // of them is no save of this game.
  if (missing.size() * 2 > FieldCount())
    return fail(SaveRefusal::kNotRecord, "the text lacks most of the save record");
  RepairLoadedRecord(*record, start, missing, log);
  return record;
}

std::optional<SaveData> ReadImportedSave(std::string_view bytes, const SaveData& start,
                                         engine::Log& log, std::string* problem,
                                         SaveRefusal* refusal) {
  // A save file opens with its header record (type 0); JSON text never starts with a 0 byte.
  if (bytes.empty() || bytes.front() != '\0')
    return ReadCloudCopy(bytes, start, log, problem, refusal);
  SaveError error{};
  const auto text = nrbf::UnwrapString(bytes, &error);
  if (!text) {
    if (problem) *problem = "the save file does not load: " + error.message;
    if (refusal) *refusal = SaveRefusal::kDamaged;
    return std::nullopt;
  }
  const auto record = ReadCloudCopy(*text, start, log, problem, refusal);
  // Inside a save file, a text that is no record is a damaged file.
  if (!record && refusal) *refusal = SaveRefusal::kDamaged;
  return record;
}

}  // namespace game
