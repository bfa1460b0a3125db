/*
 * Converts between the in-memory record and the save file's bytes, and moves those bytes to and
 * from disk. Saving refuses non-finite numbers, turns the record into JSON text, wraps it and
 * replaces the file, with the old one going to a ".bak" path. Loading runs the same layers
 * backwards, and the first one that fails ends it with an empty result. The class keeps no state,
 * so calls need no particular order; the world overloads only supply the path and log, and saving
 * also honours a hold.
 */
#include "game/persistence/SaveSystem.h"

#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Utf8.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/NrbfString.h"
#include "game/persistence/SaveDataJson.h"

namespace game {

namespace {

// The key of the first double or float field holding a NaN or an infinity, or empty.
std::string_view FirstNonFinite(const SaveData& record) {
  std::string_view found;
  SaveData::ForEachField([&](std::string_view key, auto member) {
    const auto& value = record.*member;
    using T = std::remove_cvref_t<decltype(value)>;
    bool finite = true;
    // The branch is picked at compile time from the member's type; a field of a type not listed
    // here keeps `finite` true and passes.
    if constexpr (std::is_floating_point_v<T>) {
      finite = std::isfinite(value);
    } else if constexpr (std::is_same_v<T, std::vector<float>> ||
                         std::is_same_v<T, std::vector<double>>) {
      for (const auto number : value)
        finite = finite && std::isfinite(number);
    }
    // The visit goes on after a hit, so the `found.empty()` test is what keeps the first key from
    // being replaced by a later one.
    if (!finite && found.empty()) found = key;
  });
  return found;
}

}  // namespace

std::filesystem::path SaveSystem::SavePath(const engine::Platform& platform) {
  return platform.DataPath(kFileName);
}

std::filesystem::path SaveSystem::BackupPath(const std::filesystem::path& saveFile) {
  std::filesystem::path backup = saveFile;
  // Plain appending, not a path join: "currentinfo.dat" gives "currentinfo.dat.bak" beside the
  // save, where `/=` would name a child of it.
  backup += ".bak";
  return backup;
}

std::string SaveSystem::ToJsonText(const SaveData& record) {
  return SaveDataToJsonText(record);
}

std::optional<SaveData> SaveSystem::FromJsonText(std::string_view text, SaveError* error,
                                                 MissingMembers* missing) {
  // Not requiring every member lets an older save load; the absent keys go to `missing`, the list
  // RepairLoadedRecord needs to fill them from the starting record.
  return SaveDataFromJsonText(text, error, /*requireEveryMember=*/false, missing);
}

std::string SaveSystem::ToFileBytes(const SaveData& record) {
  return nrbf::WrapString(ToJsonText(record));
}

std::optional<SaveData> SaveSystem::FromFileBytes(std::string_view bytes, SaveError* error,
                                                  MissingMembers* missing) {
  const auto text = nrbf::UnwrapString(bytes, error);
  if (!text) return std::nullopt;
  // Tested as an optional, so a bad byte at offset 0 counts too.
  if (const auto bad = engine::utf8::FirstInvalidByte(*text)) {
    if (error)
      *error = {SaveError::Kind::kBadUtf8,
                "the saved text is not valid UTF-8 at byte " + std::to_string(*bad)};
    return std::nullopt;
  }
  return FromJsonText(*text, error, missing);
}

std::optional<std::string> SaveSystem::ReadFileBytes(const std::filesystem::path& file,
                                                     SaveError* error) {
  using Status = engine::files::ReadResult::Status;
  engine::files::ReadResult read;
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    read = engine::files::Read(file, kMaxFileBytes);
    // Only kFailed is worth another try. A missing or oversized file ends the loop at once; fail,
    // fail, success returns the third read's bytes.
    if (read.status != Status::kFailed) break;
  }
  if (read.ok()) return std::move(read.bytes);
  if (error) {
    switch (read.status) {
      case Status::kMissing:
        *error = {SaveError::Kind::kNotFound, read.error};
        break;
      case Status::kTooLarge:
        *error = {SaveError::Kind::kTooLarge, read.error};
        break;
      default:
        *error = {SaveError::Kind::kUnreadable,
                  read.error + " (tried " + std::to_string(kReadAttempts) + " times)"};
    }
  }
  return std::nullopt;
}

bool SaveSystem::SaveGame(const std::filesystem::path& file, const SaveData& record,
                          engine::Log& log) {
  // Checked before the disk is touched, so a refused record leaves both the current save and its
  // backup as they were.
  if (const auto key = FirstNonFinite(record); !key.empty()) {
    log.Write("Save file not written: member \"" + std::string(key) + "\" is not a finite number");
    return false;
  }
  const std::filesystem::path backup = BackupPath(file);
  std::string error;
  if (!engine::files::Write(engine::files::Owner::kPlayer, file, ToFileBytes(record), &error,
                            &backup)) {
    log.Write("Save file not written: " + error);
    return false;
  }
  // The save itself went through; only keeping the previous file or flushing the folder did not.
  if (!error.empty()) log.Write("Save file written, but " + error);
  return true;
}

bool SaveSystem::SaveGame(engine::World& world, const SaveData& record) {
  // Only this overload looks at the hold; the path overload writes regardless. A world without a
  // CurrentInfo counts as not held.
  if (const auto* info = world.FindObjectOfType<CurrentInfo>(); info && info->savesHeld()) {
    world.log().Write("Save file not written: " + info->saveHoldReason());
    return false;
  }
  return SaveGame(SavePath(world.platform()), record, world.log());
}

std::optional<SaveData> SaveSystem::LoadGame(const std::filesystem::path& file, engine::Log& log,
                                             SaveError* error, MissingMembers* missing) {
  if (!engine::files::Exists(file)) {
    log.Write("Save file not found in" + file.string());
    if (error) *error = {SaveError::Kind::kNotFound, "no save file at " + file.string()};
    return std::nullopt;
  }
  log.Write("Load form Saved Data");
  // A file that disappears after the check above is still reported as kNotFound, by the read
  // itself.
  const auto bytes = ReadFileBytes(file, error);
  if (!bytes) return std::nullopt;
  return FromFileBytes(*bytes, error, missing);
}

std::optional<SaveData> SaveSystem::LoadGame(engine::World& world, SaveError* error) {
  return LoadGame(SavePath(world.platform()), world.log(), error);
}

}  // namespace game
