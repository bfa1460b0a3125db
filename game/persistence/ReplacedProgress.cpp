/*
 * Swaps the save file for another record while keeping the old one under a numbered name beside
 * it. ReplaceProgress lists the existing copies, copies the current file under the next number,
 * saves the new record and then trims the oldest copies. The folder listing is the only memory of
 * past numbers, so the name that CopyName builds must stay readable by CopyNumber.
 */
#include "game/persistence/ReplacedProgress.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/SaveSystem.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMark = ".replaced-";

// The number of a kept copy's name, or nothing when the name is not one.
std::optional<int> CopyNumber(const std::string& name, const std::string& fileName) {
  const std::string prefix = fileName + std::string(kMark);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (name.rfind(prefix, 0) != 0) return std::nullopt;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  int number = 0;
  const auto [end, ec] = std::from_chars(first, last, number);
  // The parse accepts a minus sign, so the lower bound rejects negatives as well as zero; a number
  // too large for int sets `ec`.
  if (ec != std::errc() || end == first || number < 1) return std::nullopt;
  // The digits must end the name or be followed by a dash: `12-x` after the mark gives 12, while
  // `12x` is refused.
  if (end != last && *end != '-') return std::nullopt;
  return number;
}

fs::path CopyName(const fs::path& file, int number, engine::LocalDateTime now) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute());
  fs::path copy = file;
  // `+=` extends the file name itself, where `/=` would add a folder level.
  copy += std::string(kMark) + std::to_string(number) + stamp;
  return copy;
}

void DropOldCopies(const fs::path& file, engine::Log& log) {
  const auto copies = ReplacedProgressFiles(file);
  // The list is newest first, so with seven copies and five kept, indexes 5 and 6 are deleted.
  for (std::size_t i = kReplacedKept; i < copies.size(); ++i) {
    if (engine::files::Delete(copies[i].path))
      log.Write("Removed the oldest kept progress " + copies[i].path.string());
  }
}

}  // namespace

std::vector<ReplacedFile> ReplacedProgressFiles(const fs::path& file) {
  std::vector<ReplacedFile> found;
  std::error_code ec;
  const std::string fileName = file.filename().string();
  // The error code keeps a missing or unreadable folder from throwing; the scan ends and whatever
  // was found so far is returned.
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (const auto number = CopyNumber(it->path().filename().string(), fileName))
      found.push_back({it->path(), *number});
  }
  std::sort(found.begin(), found.end(), [](const ReplacedFile& a, const ReplacedFile& b) {
    // Numbers are compared as integers, so 10 ranks above 9, which comparing names would reverse.
    // The path settles ties.
    return a.number != b.number ? a.number > b.number : a.path > b.path;
  });
  return found;
}

ProgressReplaced ReplaceProgress(const fs::path& file, const SaveData& record,
                                 engine::LocalDateTime now, engine::Log& log) {
  ProgressReplaced replaced;
  if (engine::files::Exists(file)) {
    const auto copies = ReplacedProgressFiles(file);
    // The front entry holds the highest number, so copies 2 to 6 lead to 7 and the gap left by
    // trimming is not filled.
    const int number = copies.empty() ? 1 : copies.front().number + 1;
    const fs::path copy = CopyName(file, number, now);
    std::string error;
    if (!engine::files::Copy(file, copy, &error)) {
      log.Write("Progress not replaced: the previous progress could not be kept: " + error);
      return replaced;
    }
    log.Write("Previous progress kept as " + copy.string());
    replaced.kept = copy;
  }
  replaced.saved = SaveSystem::SaveGame(file, record, log);
  // Trimming depends on a copy having been made, not on the save succeeding.
  if (replaced.kept) DropOldCopies(file, log);
  return replaced;
}

ProgressReplaced ReplaceProgress(engine::World& world, const SaveData& record) {
  // A world without a CurrentInfo has no hold to respect, so the replacement goes ahead.
  if (const auto* info = world.FindObjectOfType<CurrentInfo>(); info && info->savesHeld()) {
    world.log().Write("Progress not replaced: " + info->saveHoldReason());
    return {};
  }
  return ReplaceProgress(SaveSystem::SavePath(world.platform()), record,
                         world.platform().clock().Now(), world.log());
}

}  // namespace game
