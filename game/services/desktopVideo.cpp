#include "game/services/desktopVideo.h"

#include <cmath>

#include "engine/core/GameTime.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "game/common/Widgets.h"
#include "game/localization/Texts.h"

namespace game {

desktopVideo::desktopVideo(const desktopVideo& other)
    : engine::Behaviour<desktopVideo>(other),
      engine::RewardedVideoClient(),
      loadSeconds(other.loadSeconds),
      videoSeconds(other.videoSeconds),
      failLoads(other.failLoads),
      panel(other.panel),
      countdownText(other.countdownText) {}

void desktopVideo::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(panel);
  map.Remap(countdownText);
}

void desktopVideo::Load(const std::string&, const engine::AdRequest&) {
  state_.loading = true;
  state_.loaded = false;
  loadLeft_ = loadSeconds;
}

bool desktopVideo::Show() {
  if (!state_.loaded || state_.showing) return false;
  state_.loaded = false;
  state_.showing = true;
  state_.secondsLeft = videoSeconds;
  earned_ = false;
  if (panel) panel->SetActive(true);
  pausedScale_ = world().time().TimeScale();
  world().time().SetTimeScale(0.0f);
  ShowCountdown();
  return true;
}

void desktopVideo::Close() {
  if (!state_.showing) return;
  state_.showing = false;
  state_.secondsLeft = 0.0;
  if (panel) panel->SetActive(false);
  world().time().SetTimeScale(pausedScale_);
  queue_.Push(engine::VideoNotice::kClosed);
}

void desktopVideo::Update() {
  const double dt = Time().UnscaledDeltaTime();
  if (state_.loading) {
    loadLeft_ -= dt;
    if (loadLeft_ <= 0.0) {
      state_.loading = false;
      state_.loaded = !failLoads;
      queue_.Push(failLoads ? engine::VideoNotice::kFailedToLoad : engine::VideoNotice::kLoaded);
    }
  }
  if (state_.showing && earned_ && BackPressed()) {
    Close();
    return;
  }
  if (!state_.showing || earned_) return;
  state_.secondsLeft -= dt;
  if (state_.secondsLeft <= 0.0) {
    state_.secondsLeft = 0.0;
    earned_ = true;
    queue_.Push(engine::VideoNotice::kEarnedReward);
  }
  ShowCountdown();
}

// Only once the reward is earned does the back key close the video, as its close button does;
// during the countdown it does nothing. The video covers every panel, so no lower layer sees
// the same press: the interface controller counted this layer as the top-most one.
bool desktopVideo::BackPressed() const {
  const auto* input = world().GetSystem<engine::Input>();
  return input && input->BackPressed();
}

void desktopVideo::ShowCountdown() {
  const std::string text =
      earned_ ? Localized(world(), "adsearned")
              : std::to_string(static_cast<int>(std::ceil(state_.secondsLeft - 1e-9)));
  widgets::SetText(countdownText.get(), text);
}

}  // namespace game
