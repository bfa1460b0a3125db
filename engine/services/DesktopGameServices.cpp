/*
 * Keeps a player's sign-in, achievements, best scores and saved games in local files. LoadFiles
 * reads the profile and lists into memory, changes are made there, and the whole file is then
 * written again; Initialize therefore has to come before the first change, or the stored entries
 * would be overwritten. Saved games are separate files in the cloud folder and are not held in
 * memory. Sign-in and saved-game requests do their work at once but hand the result to the queue,
 * so callers hear of it only when that is run.
 */
#include "engine/services/DesktopGameServices.h"

#include <algorithm>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/services/FileTime.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxListBytes = std::size_t{256} << 10;

// Gives two digits for each byte, so 6 bytes make 12 characters; a byte of 0xA7 becomes "a7".
std::string RandomHex(int bytes) {
  std::random_device device;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    const unsigned value = device() & 0xffu;
    out += kDigits[value >> 4];
    out += kDigits[value & 0xfu];
  }
  return out;
}

// The file's JSON object, or an empty object when it is missing or broken: the profile and the
// lists are the desktop's own, and starting them over is all a broken one calls for.
json ReadObject(const std::filesystem::path& file) {
  const auto text = files::ReadAll(file, kMaxListBytes);
  if (!text) return json::object();
  // With exceptions turned off, broken text parses to a discarded value, which is no object and so
  // ends as an empty one, like an array would.
  json value = json::parse(*text, nullptr, false);
  return value.is_object() ? value : json::object();
}

std::string StringAt(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Creates the folder first, as on a first run it may not exist yet.
bool WriteObject(const std::filesystem::path& file, const json& value) {
  files::CreateDirectories(file.parent_path());
  return files::ReplaceAtomically(file, value.dump(1));
}

// Saved-game names become file names: letters, digits and underscores only.
bool GoodName(const std::string& name) {
  // With dots and slashes refused, a name such as "../profile" fails and the path stays directly
  // inside the cloud folder.
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

DesktopGameServices::DesktopGameServices(std::filesystem::path folder,
                                         std::filesystem::path cloudFolder)
    : folder_(std::move(folder)), cloudFolder_(std::move(cloudFolder)) {}

void DesktopGameServices::Initialize() {
  LoadFiles();
}

void DesktopGameServices::LoadFiles() {
  const json profile = ReadObject(folder_ / "profile.json");
  playerId_ = StringAt(profile, "playerId");
  token_ = StringAt(profile, "token");
  const auto signedIn = profile.find("signedIn");
  // A stored sign-in holds only with an id, a token and a flag that is a true boolean; a profile
  // that lacks one of them starts signed out.
  signedIn_ = !playerId_.empty() && !token_.empty() && signedIn != profile.end() &&
              signedIn->is_boolean() && signedIn->get<bool>();
  const json lists = ReadObject(folder_ / "achievements.json");
  // Emptied first, so that loading again replaces the entries and does not double them.
  unlocked_.clear();
  if (const auto it = lists.find("unlocked"); it != lists.end() && it->is_array())
    for (const json& id : *it)
      if (id.is_string()) unlocked_.push_back(id.get<std::string>());
  const json boards = ReadObject(folder_ / "leaderboard.json");
  scores_.clear();
  for (const auto& [board, best] : boards.items())
    if (best.is_number_integer()) scores_.push_back({board, best.get<std::int64_t>()});
}

bool DesktopGameServices::SaveProfile() const {
  return WriteObject(folder_ / "profile.json",
                     {{"playerId", playerId_}, {"token", token_}, {"signedIn", signedIn_}});
}

bool DesktopGameServices::SaveLists() const {
  json boards = json::object();
  for (const Score& s : scores_)
    boards[s.board] = s.best;
  // The leaderboard is written only after the achievements were written.
  return WriteObject(folder_ / "achievements.json", {{"unlocked", unlocked_}}) &&
         WriteObject(folder_ / "leaderboard.json", boards);
}

void DesktopGameServices::SignIn(Done done) {
  bool ok = false;
  if (!failing_) {
    // The id is made once and kept through later sign-ins, while the token is new each time.
    if (playerId_.empty()) playerId_ = "player-" + RandomHex(6);
    token_ = RandomHex(24);
    // Set before saving because SaveProfile writes this flag; if the save fails, the line after it
    // takes the sign-in back.
    signedIn_ = true;
    ok = SaveProfile();
    signedIn_ = ok;
  }
  // A refused sign-in is reported the same way, with false. The callback may be empty, hence the
  // check.
  queue_.Push([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

// The player id stays, so the next sign-in is for the same player.
void DesktopGameServices::SignOut() {
  signedIn_ = false;
  token_.clear();
  SaveProfile();
}

void DesktopGameServices::UnlockAchievement(const std::string& id) {
  if (!signedIn_ || failing_) return;
  // An achievement unlocked before is neither listed twice nor saved again.
  if (std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end()) return;
  unlocked_.push_back(id);
  SaveLists();
}

void DesktopGameServices::ShowAchievements() {
  if (signedIn_ && presenter_) presenter_(Screen::kAchievements);
}

void DesktopGameServices::ReportScore(const std::string& board, std::int64_t score) {
  if (!signedIn_ || failing_) return;
  const auto it = std::find_if(scores_.begin(), scores_.end(),
                               [&](const Score& s) { return s.board == board; });
  // The first score of a board is taken whatever its value, even below zero. After 100, a score of
  // 80 returns without writing and 120 replaces it.
  if (it == scores_.end()) {
    scores_.push_back({board, score});
  } else if (score > it->best) {
    it->best = score;
  } else {
    return;
  }
  SaveLists();
}

void DesktopGameServices::ShowLeaderboard(const std::string&) {
  if (signedIn_ && presenter_) presenter_(Screen::kLeaderboard);
}

// A board without a score gives 0, the same as one whose best is 0.
std::int64_t DesktopGameServices::Best(const std::string& board) const {
  for (const Score& s : scores_)
    if (s.board == board) return s.best;
  return 0;
}

std::filesystem::path DesktopGameServices::SavedGamePath(const std::string& name) const {
  return cloudFolder_ / name;
}

bool DesktopGameServices::HasSavedGame(const std::string& name) const {
  // A link there is not read (Owner::kShared), so it is no saved game either.
  std::error_code ec;
  // The name is checked before the disk is touched. With `ec` passed, a file that cannot be looked
  // up gives false, not an exception.
  return GoodName(name) &&
         std::filesystem::is_regular_file(std::filesystem::symlink_status(SavedGamePath(name), ec));
}

void DesktopGameServices::WriteSavedGame(const std::string& name, const std::string& text,
                                         Done done) {
  // A text of exactly kMaxSavedGameBytes is still accepted. A request refused here reports false
  // without a log line; only a failed write is logged.
  bool ok = signedIn_ && !failing_ && GoodName(name) && text.size() <= kMaxSavedGameBytes;
  if (ok) {
    files::CreateDirectories(cloudFolder_);
    std::string error;
    ok = files::Write(files::Owner::kShared, SavedGamePath(name), text, &error);
    if (!ok && log_) log_->Write("Cloud copy not written: " + error);
  }
  queue_.Push([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

// Works without a sign-in, and gives an empty text when there is no such saved game.
std::string DesktopGameServices::SavedGameTime(const std::string& name) const {
  return HasSavedGame(name) ? FileTimeText(SavedGamePath(name)) : "";
}

void DesktopGameServices::ReadSavedGame(const std::string& name, TextDone done) {
  // Kept optional to tell an empty saved game from none: the first reports true with "", the
  // second false with "".
  std::optional<std::string> text;
  if (signedIn_ && !failing_ && GoodName(name)) {
    files::ReadResult read =
        files::Read(SavedGamePath(name), kMaxSavedGameBytes, files::Owner::kShared);
    if (read.ok()) {
      text = std::move(read.bytes);
    } else if (log_ && read.status != files::ReadResult::Status::kMissing) {
      log_->Write("Cloud copy not read: " + read.error);
    }
  }
  // The text moves into the call, since this function has returned by the time the queue runs it.
  queue_.Push([done = std::move(done), text = std::move(text)] {
    if (done) done(text.has_value(), text.value_or(""));
  });
}

}  // namespace engine
