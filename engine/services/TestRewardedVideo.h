#pragma once

#include <string>

#include "engine/services/RewardedVideoClient.h"

namespace engine {

// A rewarded-video client for tests: loads and views end only when the test says so.
class TestRewardedVideo final : public RewardedVideoClient {
 public:
  void Initialize() override { ++initializations; }
  void Load(const std::string& unitId, const AdRequest& request) override;
  bool Show() override;
  VideoState State() const override { return state_; }
  std::vector<VideoNotice> TakeNotices() override { return queue_.Take(); }

  // The pending load ends, well or not.
  void FinishLoad(bool ok);
  // The video being shown plays to its end: the reward is earned.
  void Earn();
  // The viewer closes the video being shown.
  void Close();

  int initializations = 0;
  int loads = 0;
  int shows = 0;
  std::string lastUnit;

 private:
  VideoState state_;
  VideoNoticeQueue queue_;
};

}  // namespace engine
