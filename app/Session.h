#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"

namespace castle {

// One run of the game, windowed or headless: the platform, the wall clock, the world with its
// systems and content, and the game scene loaded.
class Session {
 public:
  // Throws std::runtime_error with a message for the player (bad content, no data folder).
  explicit Session(const Options& options);

  engine::World& world() { return world_; }
  engine::Platform& platform() { return *platform_; }
  // The clock of a headless run, or nullptr when the system clock is used.
  engine::ManualClock* manualClock() { return manualClock_.get(); }

 private:
  std::unique_ptr<engine::ManualClock> manualClock_;
  engine::SystemClock systemClock_;
  std::unique_ptr<engine::Platform> platform_;
  engine::World world_;
};

// The content the options name: a folder (--content), else the content built in. Throws when
// the folder is missing.
engine::ContentSource ContentFor(const Options& options);

// The scene the game starts in.
inline constexpr const char* kGameScene = "varlan";

}  // namespace castle
