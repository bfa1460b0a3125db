#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/services/RewardedVideoClient.h"

namespace game {

// The rewarded video as a desktop player meets it: a modal panel with a sponsor card and a
// countdown. The reward is earned when the countdown ends; closing earlier earns nothing. A load
// takes a moment and fails when told to (for tests of the failure paths). While the panel is up
// the battle stands still, as a phone's video covers the game. Counts real time throughout.
// The back key closes it once the countdown has run out, and does nothing before.
class desktopVideo : public engine::Behaviour<desktopVideo>, public engine::RewardedVideoClient {
 public:
  float loadSeconds = 0.5f;
  float videoSeconds = 5.0f;
  bool failLoads = false;
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::GameObject> countdownText;

  desktopVideo() = default;
  // A copy for a template's instance: the settings and references, none of the state.
  desktopVideo(const desktopVideo& other);

  void Update() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  void Initialize() override {}
  void Load(const std::string& unitId, const engine::AdRequest& request) override;
  bool Show() override;
  engine::VideoState State() const override { return state_; }
  std::vector<engine::VideoNotice> TakeNotices() override { return queue_.Take(); }

  // The panel's close button.
  void Close();

 private:
  bool BackPressed() const;
  void ShowCountdown();

  engine::VideoState state_;
  engine::VideoNoticeQueue queue_;
  double loadLeft_ = 0.0;
  bool earned_ = false;
  float pausedScale_ = 1.0f;
};

}  // namespace game
