#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The platform's game services: the player's sign-in, achievements, leaderboards and named
// saved games. Results come back through callbacks that a provider delivers only from
// DeliverCallbacks, which the game calls on its main loop; a provider never calls back from
// inside the request that asked.
class GameServicesClient {
 public:
  using Done = std::function<void(bool ok)>;
  using TextDone = std::function<void(bool ok, std::string text)>;

  virtual ~GameServicesClient() = default;

  virtual void Initialize() = 0;
  virtual void SignIn(Done done) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void SignOut() = 0;
  // The signed-in player's identity token for a backend, or "" when signed out. Secret: it is
  // passed on, never shown or logged.
  virtual std::string IdentityToken() const = 0;
  // The name under which a backend knows this kind of sign-in.
  virtual std::string FederationKind() const = 0;

  virtual void UnlockAchievement(const std::string& id) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ReportScore(const std::string& board, std::int64_t score) = 0;
  virtual void ShowLeaderboard(const std::string& board) = 0;

  virtual void WriteSavedGame(const std::string& name, const std::string& text, Done done) = 0;
  virtual void ReadSavedGame(const std::string& name, TextDone done) = 0;
  // When the saved game was last written, as local "YYYY-MM-DD HH:MM", or "" when unknown.
  virtual std::string SavedGameTime(const std::string& /*name*/) const { return ""; }

  // Runs the callbacks of finished requests, oldest first.
  virtual void DeliverCallbacks() = 0;
};

}  // namespace engine
