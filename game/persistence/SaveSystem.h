#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/SaveData.h"
#include "game/persistence/SaveError.h"

namespace engine {
class Log;
class Platform;
class World;
}  // namespace engine

namespace game {

// Turns the record into the save file and back. The file is the record's JSON text wrapped as
// one MS-NRBF string object; the same JSON text is what the cloud save stores.
class SaveSystem {
 public:
  // Named after the data folder, as the engine's DataPath takes it.
  static constexpr std::string_view kFileName = "/currentinfo.dat";
  // Files larger than this are refused unread; a real save is a few kilobytes.
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
  // How often a read that fails (as opposed to one that finds bad bytes) is tried before the
  // file is taken for unreadable: a flaky card or network folder often reads the second time.
  static constexpr int kReadAttempts = 3;

  // Members the reader found missing, in field order (they keep their constructed values).
  using MissingMembers = std::vector<std::string_view>;

  static std::filesystem::path SavePath(const engine::Platform& platform);
  // The previous save file, kept by every save.
  static std::filesystem::path BackupPath(const std::filesystem::path& saveFile);

  // The JSON text of the record, and back (errors kBadJson or kBadMember).
  static std::string ToJsonText(const SaveData& record);
  static std::optional<SaveData> FromJsonText(std::string_view text, SaveError* error = nullptr,
                                              MissingMembers* missing = nullptr);

  // The bytes of the save file, and back. Reading never trusts a declared length beyond the
  // bytes present and never fails other than with an error.
  static std::string ToFileBytes(const SaveData& record);
  static std::optional<SaveData> FromFileBytes(std::string_view bytes, SaveError* error = nullptr,
                                               MissingMembers* missing = nullptr);
  // The bytes of a save file, read again when reading fails: kNotFound without a file,
  // kTooLarge past kMaxFileBytes, kUnreadable when no attempt could read it.
  static std::optional<std::string> ReadFileBytes(const std::filesystem::path& file,
                                                  SaveError* error = nullptr);

  // Writes the whole record: the file is replaced atomically and the previous file is kept as
  // the backup, so a crash mid-write leaves the old save or the new one, never a broken one.
  // A record with a non-finite number is not written (the file could not be read back); every
  // failure goes to the log and returns false. The world's save goes to its data folder unless
  // its CurrentInfo holds saves for this run (a save file that must not be written over).
  static bool SaveGame(const std::filesystem::path& file, const SaveData& record, engine::Log& log);
  static bool SaveGame(engine::World& world, const SaveData& record);

  // The record of the save file. Without a file it logs "Save file not found in<path>" and
  // returns nothing (kNotFound); otherwise it logs "Load form Saved Data" and reads the file.
  static std::optional<SaveData> LoadGame(const std::filesystem::path& file, engine::Log& log,
                                          SaveError* error = nullptr,
                                          MissingMembers* missing = nullptr);
  static std::optional<SaveData> LoadGame(engine::World& world, SaveError* error = nullptr);
};

}  // namespace game
