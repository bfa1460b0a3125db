#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/RewardedVideoClient.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace game {

// Keeps one rewarded video loaded and shows it when the player confirms a buff; the reward of a
// video watched to its end grants that buff through the game controller. The dungeon's double
// reward comes through here too, but is paid at once without a video.
class rewardAds : public engine::Behaviour<rewardAds> {
 public:
  std::string unitId;  // the rewarded-ad unit of the build; a setting
  // Not owned: the scene's provider (or a test's double), alive as long as the scene.
  engine::RewardedVideoClient* client = nullptr;

  // After the game controller, whose pending buff it grants.
  int ExecutionOrder() const override { return -40; }
  void Start() override;
  void Update() override;

  void RequestReward();
  engine::AdRequest GetAdRequest() const { return {}; }
  void RewardCall();
  void DRewardCall();
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();

  // Seconds until a failed load is tried again, or 0 when none is waiting.
  double RetryIn() const;

 private:
  void LoadFailed();

  int failures_ = 0;
  double retryAt_ = -1.0;  // real time of the next try after a failure
  bool granted_ = true;    // the video being shown has paid its reward
  int pendingNum_ = 0;     // the buff pending when the video was shown
  engine::Handle<engine::Toggle> pendingToggle_;
};

}  // namespace game
