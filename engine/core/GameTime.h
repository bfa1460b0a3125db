#pragma once

#include <cstdint>

namespace engine {

// Game time runs at the time scale, real time beside it. The world advances both once per frame;
// during a fixed step DeltaTime() is the fixed step, as physics code expects.
class GameTime {
 public:
  double Now() const { return now_; }
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double RealNow() const { return realNow_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double FixedNow() const { return fixedNow_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  // The longest real frame that is counted in full; a longer stall (a breakpoint, a slow disk)
  // counts as this much so the game does not jump.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  // Catch-up bound: a frame runs at most this many fixed steps.
  static constexpr int kMaxFixedStepsPerFrame = 8;

 private:
  friend class World;
  double now_ = 0.0;
  float deltaTime_ = 0.0f;
  double realNow_ = 0.0;
  float unscaledDeltaTime_ = 0.0f;
  double fixedNow_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.0f;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
