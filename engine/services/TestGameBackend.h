/*
 * Stands in for the backend under a test's control: sign-ups collect in signUps, Finish moves the
 * oldest one's callback with its result to finished_, and DeliverCallbacks runs it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/services/GameBackendClient.h"

namespace engine {

// A backend for tests: initialisation answers as told, sign-ups wait until finished.
class TestGameBackend final : public GameBackendClient {
 public:
  bool Initialize(std::string* error) override {
    ++initializations;
    if (!initOk && error) *error = "no backend endpoint is set";
    return initOk;
  }
  void FederatedSignUp(const std::string& token, const std::string& federation,
                       const std::string& memo, Done done) override {
    signUps.push_back({token, federation, memo, std::move(done)});
  }
  void DeliverCallbacks() override {
    std::vector<std::pair<Done, BackendResult>> due;
    // Taking the list out first lets a callback call Finish again without disturbing the loop;
    // that result waits for the next DeliverCallbacks.
    due.swap(finished_);
    for (auto& [done, result] : due)
      if (done) done(result);
  }

  // The oldest sign-up ends with this result.
  void Finish(BackendResult result) {
    // With nothing pending the result is dropped, not kept for a later sign-up.
    if (signUps.empty()) return;
    finished_.emplace_back(std::move(signUps.front().done), std::move(result));
    signUps.erase(signUps.begin());
  }

  struct SignUp {
    std::string token;
    std::string federation;
    std::string memo;
    Done done;
  };
  bool initOk = true;
  int initializations = 0;
  std::vector<SignUp> signUps;

 private:
  std::vector<std::pair<Done, BackendResult>> finished_;
};

}  // namespace engine
