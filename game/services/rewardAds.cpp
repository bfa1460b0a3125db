#include "game/services/rewardAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameTime.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/economy/uiManger.h"
#include "game/flow/gameManger.h"

namespace game {

namespace {

// The wait before the n-th try after failed loads: 2, 4, 8 ... seconds, at most a minute.
double RetryWait(int failures) {
  return std::min(60.0, std::pow(2.0, static_cast<double>(std::max(failures, 1))));
}

}  // namespace

void rewardAds::Start() {
  if (!client) return;
  client->Initialize();
  RequestReward();
}

void rewardAds::RequestReward() {
  if (!client) return;
  retryAt_ = -1.0;
  client->Load(unitId, GetAdRequest());
}

void rewardAds::RewardCall() {
  gameManger& gm = *gameManger::instance;
  gm.duengonAds = false;
  if (!client) return;
  const engine::VideoState state = client->State();
  if (state.showing) return;
  if (!state.loaded) {
    // Nothing to show yet: say so, and make sure a video is on its way.
    if (uiManger::instance) uiManger::instance->StoreTextChange("adsnotready");
    if (!state.loading) RequestReward();
    return;
  }
  pendingNum_ = gm.adsNum;
  pendingToggle_ = gm.toggleNow;
  granted_ = false;
  client->Show();
}

void rewardAds::DRewardCall() {
  gameManger& gm = *gameManger::instance;
  gm.duengonAds = true;
  if (gm.duengonButton) gm.duengonButton->SetInteractable(false);
  gm.AdsBannerView();
}

void rewardAds::Update() {
  if (!client) return;
  for (const engine::VideoNotice notice : client->TakeNotices()) {
    switch (notice) {
      case engine::VideoNotice::kLoaded:
        failures_ = 0;
        break;
      case engine::VideoNotice::kFailedToLoad:
        LoadFailed();
        break;
      case engine::VideoNotice::kEarnedReward:
        HandleUserEarnedReward();
        break;
      case engine::VideoNotice::kClosed:
        HandleRewardedAdClosed();
        break;
    }
  }
  if (retryAt_ >= 0.0 && Time().RealNow() >= retryAt_) RequestReward();
}

void rewardAds::LoadFailed() {
  ++failures_;
  retryAt_ = Time().RealNow() + RetryWait(failures_);
}

double rewardAds::RetryIn() const {
  return retryAt_ < 0.0 ? 0.0 : std::max(0.0, retryAt_ - Time().RealNow());
}

void rewardAds::HandleUserEarnedReward() {
  // One video pays once, and for the buff that was pending when it was shown.
  if (granted_) return;
  granted_ = true;
  gameManger& gm = *gameManger::instance;
  gm.duengonAds = false;
  gm.adsNum = pendingNum_;
  gm.toggleNow = pendingToggle_;
  gm.AdsBannerView();
}

void rewardAds::HandleRewardedAdClosed() {
  RequestReward();
}

}  // namespace game
