#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/services/DesktopGameServices.h"
#include "engine/services/HttpGameBackend.h"

namespace game {

class gpgManger;

// The desktop's game services and backend for the scene's gpgManger. Their settings are the
// install's own, in "services.json" of the data folder:
//   {"cloudFolder": "cloud", "fail": false,
//    "backend": {"endpoint": "https://...", "appId": "...", "appKey": "..."}}
// A relative cloud folder lies in the data folder. The phone's achievements and leaderboard
// screens are panels of the game here.
class desktopServices : public engine::Behaviour<desktopServices> {
 public:
  static constexpr const char* kSettingsFile = "services.json";
  // The day thresholds of the eight milestone achievements, for their names on the panel.
  static constexpr std::array<int, 8> kMilestoneDays{5, 10, 15, 20, 50, 100, 500, 1000};

  engine::Handle<gpgManger> gpg;
  engine::Handle<engine::GameObject> achievePanel;
  engine::Handle<engine::GameObject> leaderPanel;

  // Before gpgManger starts, which signs in through these providers.
  int ExecutionOrder() const override { return -35; }
  void Awake() override;
  void Start() override;

  engine::DesktopGameServices* services() const { return services_.get(); }

 private:
  void Present(engine::DesktopGameServices::Screen screen);

  std::shared_ptr<engine::DesktopGameServices> services_;  // shared only with a copy
  std::shared_ptr<engine::HttpGameBackend> backend_;
};

}  // namespace game
