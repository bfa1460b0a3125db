#pragma once

#include <functional>
#include <optional>

namespace engine {

// What a frame asks of the wait before the next one.
struct FrameRest {
  double seconds = 0.0;  // sleep this long (nothing when zero or less)
  int untilEventMs = 0;  // or, when above zero, wait at most this long for an event
};

// Runs `frame` once per frame until it returns nothing. On the desktop the loop sleeps as each
// frame asks; in a web page the browser calls each frame on the display's beat (a loop that
// sleeps would freeze the tab), so the rest asked for is not taken there, and the call does not
// return: the page goes on with the frames after it.
void RunFrameLoop(std::function<std::optional<FrameRest>()> frame);

}  // namespace engine
