#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/CallbackQueue.h"
#include "engine/services/GameServicesClient.h"

namespace engine {

class Log;

// Game services kept on this computer. The player's profile, the unlocked achievements and the
// leaderboard bests are files in a folder of the data directory, each replaced atomically; the
// saved games are files in a cloud folder, which may be one that a file-sync client carries
// between machines, so two installs pointed at one folder share their saved games. Others can
// write there, so no link in it is followed (files::Owner::kShared). The screens of the phone's
// services are drawn by the game through the presenter.
class DesktopGameServices final : public GameServicesClient {
 public:
  enum class Screen { kAchievements, kLeaderboard };
  using Presenter = std::function<void(Screen screen)>;
  // Saved games larger than this are refused; a real save is a few kilobytes.
  static constexpr std::size_t kMaxSavedGameBytes = std::size_t{1} << 20;

  // `folder` holds the profile and the lists; `cloudFolder` the saved games.
  DesktopGameServices(std::filesystem::path folder, std::filesystem::path cloudFolder);

  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  // Where a saved game that could not be written or read is told; the log must outlive this.
  void SetLog(Log& log) { log_ = &log; }
  // Every request fails from now on, as a phone without a connection would.
  void SetFailing(bool failing) { failing_ = failing; }

  void Initialize() override;
  void SignIn(Done done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void SignOut() override;
  std::string IdentityToken() const override { return signedIn_ ? token_ : ""; }
  std::string FederationKind() const override { return "desktop"; }

  void UnlockAchievement(const std::string& id) override;
  void ShowAchievements() override;
  void ReportScore(const std::string& board, std::int64_t score) override;
  void ShowLeaderboard(const std::string& board) override;

  void WriteSavedGame(const std::string& name, const std::string& text, Done done) override;
  void ReadSavedGame(const std::string& name, TextDone done) override;
  std::string SavedGameTime(const std::string& name) const override;
  void DeliverCallbacks() override { queue_.RunAll(); }

  // What the in-game screens show.
  const std::string& PlayerId() const { return playerId_; }
  const std::vector<std::string>& Unlocked() const { return unlocked_; }
  std::int64_t Best(const std::string& board) const;
  bool HasSavedGame(const std::string& name) const;
  const std::filesystem::path& CloudFolder() const { return cloudFolder_; }

 private:
  struct Score {
    std::string board;
    std::int64_t best = 0;
  };

  void LoadFiles();
  bool SaveProfile() const;
  bool SaveLists() const;
  std::filesystem::path SavedGamePath(const std::string& name) const;

  std::filesystem::path folder_;
  std::filesystem::path cloudFolder_;
  Presenter presenter_;
  Log* log_ = nullptr;
  CallbackQueue queue_;
  bool failing_ = false;
  bool signedIn_ = false;
  std::string playerId_;
  std::string token_;
  std::vector<std::string> unlocked_;
  std::vector<Score> scores_;
};

}  // namespace engine
