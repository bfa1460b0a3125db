#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

union SDL_Event;

namespace engine {

class World;

// One change of the pointer (mouse or first finger), in logical screen units: 0..1280 by
// 0..720 with y down, whatever the window size.
struct PointerEvent {
  enum class Kind { kDown, kMove, kUp, kWheel };
  Kind kind = Kind::kDown;
  Vec2 position{};
  Vec2 wheel{};  // notches, for kWheel; positive y scrolls up
};

// The frame's input: pointer changes, the back key and the keys a game may bind. Events that
// arrive between two frames belong to the next frame, which sees them from its input phase
// until its end.
class Input final : public WorldSystem {
 public:
  explicit Input(World& world) : world_(world) {}

  // Feeds one window event. Mouse events that SDL makes up from touches are dropped: the
  // finger events carry the same gesture.
  void HandleEvent(const SDL_Event& event);
  // Where the logical screen lies in the window, in window pixels, for mapping positions.
  void SetScreenMapping(Vec2 windowSize, Rect viewport, Vec2 logicalSize);
  Vec2 WindowToLogical(Vec2 windowPixels) const;

  // For scripts and tests: a back press, or a pointer change, delivered with the next frame.
  void InjectBackPress() { queuedBack_ = true; }
  void InjectPointer(PointerEvent event) { queued_.push_back(event); }
  // A key going down or up, by its name (see KeyPressed).
  void InjectKey(std::string_view name, bool down) {
    queuedKeys_.push_back({std::string(name), down});
  }

  void ProcessInput() override { BeginFrame(); }
  // Moves what was queued into the current frame; a second call in the same frame does nothing,
  // so whoever reads first (this system or the interface) gets the same picture.
  void BeginFrame();

  // The back key (Escape, or the system back button) was released before this frame.
  bool BackPressed() const { return backPressed_; }
  const std::vector<PointerEvent>& PointerEvents() const { return events_; }
  bool PointerHeld() const { return held_; }
  Vec2 PointerPosition() const { return position_; }

  // Keys by name: "space", "a" to "z" (the letter printed on the key), "0" to "9" (the top row
  // whatever the layout, and the keypad). A key pressed with Ctrl, Alt or the system key is a
  // shortcut of the desktop's and counts as none; holding one down repeats nothing.
  // It went down before this frame (a tap that also went up counts).
  bool KeyPressed(std::string_view name) const;
  // It is down now.
  bool KeyHeld(std::string_view name) const;
  // Some key went down before this frame, or one is held: the cheap test before the others.
  bool AnyKeys() const { return !pressedKeys_.empty() || !heldKeys_.empty(); }

 private:
  struct KeyChange {
    std::string name;
    bool down = false;
  };
  void Queue(PointerEvent::Kind kind, Vec2 windowPixels);
  void QueueKey(const SDL_Event& event);

  World& world_;
  std::vector<PointerEvent> queued_;
  std::vector<PointerEvent> events_;
  std::vector<KeyChange> queuedKeys_;
  std::vector<std::string> pressedKeys_;
  std::vector<std::string> heldKeys_;
  bool queuedBack_ = false;
  bool backPressed_ = false;
  bool held_ = false;
  Vec2 position_{};
  std::uint64_t frame_ = 0;
  bool begun_ = false;
  std::int64_t finger_ = -1;  // the finger that drives the pointer, or -1
  Vec2 windowSize_{1280.0f, 720.0f};
  Rect viewport_{0.0f, 0.0f, 1280.0f, 720.0f};
  Vec2 logicalSize_{1280.0f, 720.0f};
};

}  // namespace engine
