#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/SaveData.h"

namespace engine {
class Log;
}  // namespace engine

namespace game {

// Why a text or file offered as a save was not taken.
enum class SaveRefusal {
  kNone,
  kTooLarge,   // larger than any save
  kNotJson,    // empty, not UTF-8, or not JSON text
  kNotRecord,  // JSON, but not a save record of this game
  kDamaged,    // a save file whose bytes do not load
};

// Reads a cloud copy's text as a save record with every check of the save file's loader, and
// repairs it from the starting record as a loaded save is. A text that is not a save of this
// game (empty, cut short, another program's, a JSON object without most of the record) gives
// nothing and `problem` says why.
std::optional<SaveData> ReadCloudCopy(std::string_view text, const SaveData& start,
                                      engine::Log& log, std::string* problem,
                                      SaveRefusal* refusal = nullptr);

// Reads a file offered as the player's save (an import, a kept copy of replaced progress): the
// record's JSON text as an export or a cloud copy holds it, or a save file itself, checked as
// ReadCloudCopy checks a cloud copy.
std::optional<SaveData> ReadImportedSave(std::string_view bytes, const SaveData& start,
                                         engine::Log& log, std::string* problem,
                                         SaveRefusal* refusal = nullptr);

}  // namespace game
