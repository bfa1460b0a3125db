/*
 * Turns SDL events into the pointer, key and back-button state of one frame. HandleEvent only
 * queues what arrives, with pointer positions already mapped to logical coordinates; BeginFrame
 * then publishes the queues, and the queries answer from that until the next frame.
 * SetScreenMapping must therefore be called before the events it should apply to. Mouse and touch
 * feed the same pointer queue.
 */
#include "engine/core/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void Input::HandleEvent(const SDL_Event& event) {
  using K = PointerEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes mouse events out of touches; the finger cases handle those, and taking both
      // would count a tap twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      Queue(event.type == SDL_MOUSEBUTTONDOWN ? K::kDown : K::kUp,
            {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      Queue(K::kMove, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      return;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // position_ is already logical, so this skips Queue, which would map it a second time.
      PointerEvent e{
          K::kWheel, position_, {event.wheel.preciseX * flip, event.wheel.preciseY * flip}};
      queued_.push_back(e);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only the first finger moves the pointer; a second finger on the glass is ignored.
      const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        // -1 means that no finger is followed.
        if (finger_ != -1) return;
        finger_ = id;
      } else if (id != finger_) {
        return;
      }
      // SDL gives touch positions as fractions of the window: 0.5 in a window 800 wide is 400.
      const Vec2 window{event.tfinger.x * windowSize_.x, event.tfinger.y * windowSize_.y};
      const K kind = event.type == SDL_FINGERDOWN ? K::kDown
                     : event.type == SDL_FINGERUP ? K::kUp
                                                  : K::kMove;
      // The next finger to go down takes over; one already on the glass stays ignored, as its id
      // was not taken.
      if (kind == K::kUp) finger_ = -1;
      Queue(kind, window);
      return;
    }
    case SDL_KEYDOWN:
      QueueKey(event);
      return;
    case SDL_KEYUP:
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
          event.key.keysym.scancode == SDL_SCANCODE_AC_BACK || event.key.keysym.sym == SDLK_AC_BACK)
        queuedBack_ = true;
      QueueKey(event);
      return;
    default:
      return;
  }
}

namespace {

// The name of a key the game may bind, or "" for any other.
std::string KeyName(const SDL_Keysym& key) {
  // The digit row is told by its place on the keyboard, whatever the layout prints there; letters
  // follow the layout.
  const SDL_Scancode code = key.scancode;
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return std::string(1, static_cast<char>('1' + (code - SDL_SCANCODE_1)));
  if (code == SDL_SCANCODE_0) return "0";
  if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9)
    return std::string(1, static_cast<char>('1' + (key.sym - SDLK_KP_1)));
  // SDL numbers keypad 0 after 9, so the range above does not cover it.
  if (key.sym == SDLK_KP_0) return "0";
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return std::string(1, static_cast<char>(key.sym));
  if (key.sym == SDLK_SPACE) return "space";
  return "";
}

bool Has(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void Input::QueueKey(const SDL_Event& event) {
  const bool down = event.type == SDL_KEYDOWN;
  // Repeats and shortcuts are not presses. Releases pass in any case, or a key let go while Ctrl
  // is down would stay held.
  if (down && (event.key.repeat || (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))))
    return;
  std::string name = KeyName(event.key.keysym);
  if (!name.empty()) queuedKeys_.push_back({std::move(name), down});
}

bool Input::KeyPressed(std::string_view name) const {
  return Has(pressedKeys_, name);
}

bool Input::KeyHeld(std::string_view name) const {
  return Has(heldKeys_, name);
}

void Input::SetScreenMapping(Vec2 windowSize, Rect viewport, Vec2 logicalSize) {
  windowSize_ = windowSize;
  viewport_ = viewport;
  logicalSize_ = logicalSize;
}

// With a viewport at x 100, 800 wide, and a logical width of 1600, window x 500 becomes (500 -
// 100) * 2 = 800. Points outside the viewport are not clamped, and an empty viewport leaves the
// scale at 1.
Vec2 Input::WindowToLogical(Vec2 p) const {
  const float sx = viewport_.w > 0.0f ? logicalSize_.x / viewport_.w : 1.0f;
  const float sy = viewport_.h > 0.0f ? logicalSize_.y / viewport_.h : 1.0f;
  return {(p.x - viewport_.x) * sx, (p.y - viewport_.y) * sy};
}

void Input::Queue(PointerEvent::Kind kind, Vec2 windowPixels) {
  queued_.push_back({kind, WindowToLogical(windowPixels), {}});
}

void Input::BeginFrame() {
  const std::uint64_t frame = world_.time().FrameCount();
  // Further calls in a frame change nothing, so events queued after the first wait for the next
  // frame. begun_ lets the very first call through whatever frame_ holds.
  if (begun_ && frame == frame_) return;
  begun_ = true;
  frame_ = frame;
  events_.clear();
  events_.swap(queued_);
  backPressed_ = queuedBack_;
  queuedBack_ = false;
  pressedKeys_.clear();
  // Changes are applied in order, so a key pressed and released within one frame is reported as
  // pressed but not held. Down, up, down again lists it as pressed once.
  for (KeyChange& k : queuedKeys_) {
    const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), k.name);
    if (!k.down) {
      if (held != heldKeys_.end()) heldKeys_.erase(held);
    } else if (held == heldKeys_.end()) {
      if (!Has(pressedKeys_, k.name)) pressedKeys_.push_back(k.name);
      heldKeys_.push_back(std::move(k.name));
    }
  }
  queuedKeys_.clear();
  for (const PointerEvent& e : events_) {
    // A wheel event carries the position known when it was queued, which would undo a move queued
    // before it.
    if (e.kind == PointerEvent::Kind::kWheel) continue;
    position_ = e.position;
    if (e.kind == PointerEvent::Kind::kDown) held_ = true;
    if (e.kind == PointerEvent::Kind::kUp) held_ = false;
  }
}

}  // namespace engine
