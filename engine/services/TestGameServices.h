#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/GameServicesClient.h"

namespace engine {

// Game services for tests: requests wait until the test finishes them, and every call is
// recorded. Finishing a request only queues its callback; DeliverCallbacks runs it, as the
// main loop would.
class TestGameServices final : public GameServicesClient {
 public:
  void Initialize() override { ++initializations; }
  void SignIn(Done done) override { pendingSignIns.push_back(std::move(done)); }
  bool IsSignedIn() const override { return signedIn; }
  void SignOut() override {
    signedIn = false;
    ++signOuts;
  }
  std::string IdentityToken() const override { return signedIn ? token : ""; }
  std::string FederationKind() const override { return "test"; }

  void UnlockAchievement(const std::string& id) override { unlocked.push_back(id); }
  void ShowAchievements() override { ++achievementScreens; }
  void ReportScore(const std::string& board, std::int64_t score) override {
    reports.emplace_back(board, score);
  }
  void ShowLeaderboard(const std::string&) override { ++leaderboardScreens; }

  void WriteSavedGame(const std::string& name, const std::string& text, Done done) override {
    writes.push_back({name, text, std::move(done)});
  }
  void ReadSavedGame(const std::string& name, TextDone done) override {
    reads.push_back({name, std::move(done)});
  }
  void DeliverCallbacks() override;

  // The oldest pending request of its kind ends.
  void FinishSignIn(bool ok);
  void FinishWrite(bool ok);
  void FinishRead(bool ok, std::string text);

  struct Write {
    std::string name;
    std::string text;
    Done done;
  };
  struct Read {
    std::string name;
    TextDone done;
  };

  bool signedIn = false;
  std::string token = "token-of-the-test-player";
  int initializations = 0;
  int signOuts = 0;
  int achievementScreens = 0;
  int leaderboardScreens = 0;
  std::vector<Done> pendingSignIns;
  std::vector<std::string> unlocked;
  std::vector<std::pair<std::string, std::int64_t>> reports;
  std::vector<Write> writes;
  std::vector<Read> reads;

 private:
  std::vector<std::function<void()>> finished_;
};

}  // namespace engine
