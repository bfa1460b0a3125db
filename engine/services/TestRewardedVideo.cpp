/*
 * Moves one video through loading, loaded and showing, ignoring steps that do not fit the current
 * state, and queues a notice for each outcome.
 */
#include "engine/services/TestRewardedVideo.h"

namespace engine {

void TestRewardedVideo::Load(const std::string& unitId, const AdRequest&) {
  ++loads;
  lastUnit = unitId;
  state_.loading = true;
  state_.loaded = false;
}

bool TestRewardedVideo::Show() {
  if (!state_.loaded || state_.showing) return false;
  ++shows;
  // Showing uses the video up, so another Show needs a new load.
  state_.loaded = false;
  state_.showing = true;
  return true;
}

void TestRewardedVideo::FinishLoad(bool ok) {
  if (!state_.loading) return;
  state_.loading = false;
  state_.loaded = ok;
  queue_.Push(ok ? VideoNotice::kLoaded : VideoNotice::kFailedToLoad);
}

void TestRewardedVideo::Earn() {
  // Showing continues after the reward; only Close ends it.
  if (state_.showing) queue_.Push(VideoNotice::kEarnedReward);
}

void TestRewardedVideo::Close() {
  if (!state_.showing) return;
  state_.showing = false;
  queue_.Push(VideoNotice::kClosed);
}

}  // namespace engine
