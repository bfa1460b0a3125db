#pragma once

#include <optional>
#include <string>

#include "engine/platform/Files.h"
#include "game/persistence/SaveData.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

// The save export and import, the same from the command line and from the options panel: an
// export is the record's JSON text, as the cloud copy holds it; an import takes that text or a
// save file and checks it as the save loader checks a save file.

// The name an exported save is handed over under, and looked for under when imported.
inline constexpr const char* kSaveExportName = "castle-defence-save.json";

struct ImportCheck {
  enum class Refusal {
    kNone,
    kMissing,     // no such file
    kUnreadable,  // not a regular file, no permission, an I/O error
    kTooLarge,    // larger than any save
    kNotJson,     // empty, not UTF-8, or not JSON text
    kNotRecord,   // JSON, but not a save record of this game
    kDamaged,     // a save file whose bytes do not load
    kNoStart,     // the game's own starting record does not load (its content is broken)
  };
  std::optional<SaveData> record;  // the record to make the save, when taken
  Refusal refusal = Refusal::kNone;
  std::string problem;  // why not, for the log and the command line
};

// Checks the bytes read from a file offered as the player's save; a failed read is refused with
// its reason. Reads a file with SaveSystem::kMaxFileBytes as its cap to get them.
ImportCheck CheckImport(const engine::files::ReadResult& read, engine::World& world);
engine::files::ReadResult ReadImportFile(const std::filesystem::path& file);

// The language key that tells the player why an import was refused.
std::string RefusalKey(ImportCheck::Refusal refusal);

// The text an export hands over.
std::string ExportText(const SaveData& record);

}  // namespace game
