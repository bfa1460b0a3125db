#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A load request: the game asks for no targeting, so it carries nothing yet.
struct AdRequest {};

// What a rewarded-video client tells the game.
enum class VideoNotice { kLoaded, kFailedToLoad, kEarnedReward, kClosed };

struct VideoState {
  bool loading = false;
  bool loaded = false;  // one video is ready to be shown
  bool showing = false;
  double secondsLeft = 0.0;  // of the video being shown
};

// A client that plays rewarded videos: one is loaded for a unit, shown on request, and the
// client reports that the viewer earned the reward and that the video closed. A phone's client
// may report from its own threads; every provider therefore queues its notices, and the game
// takes them on its main loop only (TakeNotices), so no game state changes elsewhere.
class RewardedVideoClient {
 public:
  virtual ~RewardedVideoClient() = default;
  virtual void Initialize() = 0;
  // Starts loading one video; a video already loaded is replaced.
  virtual void Load(const std::string& unitId, const AdRequest& request) = 0;
  // Shows the loaded video; false, and nothing shown, when none is loaded.
  virtual bool Show() = 0;
  virtual VideoState State() const = 0;
  // The notices since the last call, oldest first.
  virtual std::vector<VideoNotice> TakeNotices() = 0;
};

// The queue between a provider and the main loop; safe to push from any thread.
class VideoNoticeQueue {
 public:
  void Push(VideoNotice notice) {
    const std::lock_guard lock(mutex_);
    notices_.push_back(notice);
  }
  std::vector<VideoNotice> Take() {
    const std::lock_guard lock(mutex_);
    std::vector<VideoNotice> out;
    out.swap(notices_);
    return out;
  }

 private:
  std::mutex mutex_;
  std::vector<VideoNotice> notices_;
};

}  // namespace engine
