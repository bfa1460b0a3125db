#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/persistence/SaveData.h"

namespace engine {
class World;
class GameBackendClient;
class GameServicesClient;
}  // namespace engine

namespace game {

// A record's lines on a panel that asks which progress to keep: `title`, the day, the gold and
// jewels held, and when it was saved (`when`, "-" when unknown).
std::string ProgressSummary(engine::World& world, const SaveData& record, const std::string& title,
                            const std::string& when);

// The front of the game services: sign-in and the backend registration that follows it, the
// achievements, the best-day leaderboard and the cloud copy "varlansave" of the save record.
// Every result arrives on the main loop and is dropped when this object went with its scene.
class gpgManger : public engine::Behaviour<gpgManger> {
 public:
  static inline engine::Handle<gpgManger> instance;
  static constexpr const char* kSavedGame = "varlansave";

  // Not owned: the scene's providers (or a test's doubles), alive as long as the scene.
  engine::GameServicesClient* client = nullptr;
  engine::GameBackendClient* backend = nullptr;
  // Settings: the leaderboard and the eight day-milestone achievements, in milestone order.
  std::string leaderboardId;
  std::array<std::string, 8> achievementIds;
  int loginTries = 3;  // of "_LoginCheck" before it gives up until the next request
  // The panel that asks which progress to keep before a cloud copy replaces this one.
  engine::Handle<engine::GameObject> conflictPanel;

  int ExecutionOrder() const override { return -30; }
  void Awake() override;
  void Start() override;
  void Update() override;

  void Login();
  void BackEndInit();
  void BackEndAuth();
  std::string GetTokens() const;
  void LogOut();
  void AchievementUi();
  void ReportScore();
  void LeaderBoardUi();
  bool CheckLogin() const;
  void SaveCloud();
  // The save record's JSON text, as the cloud copy holds it; writes nothing.
  std::string SaveCloud(const SaveData& data) const;
  void LoadCloud();
  void StoreTextChange(const std::string& key);
  // The achievement of day milestone `row` (0 to 7) is reached.
  void UnlockMilestone(int row);

  // The conflict panel's answers.
  void UseCloud();
  void KeepLocal();
  // Makes a kept copy of replaced progress the save, checked as an import is, keeping the
  // progress it replaces in turn, and restarts the game from it.
  void RestoreProgress(const std::filesystem::path& copy);
  // Makes an imported record, checked already, the save, keeping the progress it replaces, and
  // restarts the game from it; false when nothing was saved.
  bool ImportProgress(const SaveData& record, const std::string& from);

  // What the services panel tells the player: "signingIn" while a sign-in is on its way, then
  // "signedIn", or "failed" until a later one succeeds; "signedOut" when nobody is signed in.
  std::string SignInState() const;
  // For the state dump: "off", "waiting", "failed" or "registered".
  const std::string& BackendState() const { return backendState_; }
  std::int64_t LastReportedScore() const { return lastReported_; }
  const std::string& LastNotice() const { return lastNotice_; }

 private:
  SaveData& Record() const;
  void CloudRead(bool ok, const std::string& text);
  void ShowConflict(const SaveData& cloud);
  // Saves `record` over the local progress, which is kept aside, tells the player with the
  // notice `noticeKey` and the kept copy's name, and reloads; false when nothing was saved.
  bool ReplaceLocal(const SaveData& record, const std::string& holdReason,
                    const std::string& noticeKey);
  engine::Routine _LoginCheck();
  engine::Routine LoadingMap();

  bool signInOutstanding_ = false;
  bool signInFailed_ = false;  // the last sign-in failed
  bool loading_ = false;       // a cloud copy was written: nothing may save before the reload
  std::string backendState_ = "off";
  std::string lastNotice_;
  std::int64_t lastReported_ = -1;
  std::optional<SaveData> pendingCloud_;
};

}  // namespace game
