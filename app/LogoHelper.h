#pragma once

#include <sys/types.h>
#include <cstdint>
#include <span>

#include "app/Options.h"
#include "engine/render/RenderSystem.h"

namespace castle {

// The logo of a windowed start drawn by a short-lived copy of the process (fork), while the
// process itself connects to the display on its only thread. Xlib reads its compose table (half
// a megabyte, a character at a time) while the video system starts; once a process has a second
// thread every one of those reads takes the stream's lock, some 4 ms more. The copy draws the
// logo in memory as the scene's build would and hands its pixels back through shared memory.
class LogoHelper {
 public:
  // Starts the copy; call it before the process has a thread or anything of SDL's. Without
  // fork (a page) or when it fails, Started() is false and the scene's build draws the logo.
  explicit LogoHelper(const Options& options);
  ~LogoHelper();
  LogoHelper(const LogoHelper&) = delete;
  LogoHelper& operator=(const LogoHelper&) = delete;

  bool Started() const { return child_ > 0; }
  // Waits for the copy (a second at most) and returns its picture, the logical screen's pixels
  // (ARGB8888), kept while the helper lives; empty when it failed.
  std::span<const std::uint32_t> Take();
  // Ends the copy if it still runs and lets go of the shared picture (3.6 MB that would stay
  // resident for the whole run); Take() returns nothing afterwards.
  void Release();

 private:
  pid_t child_ = -1;
  int ready_ = -1;  // the pipe's end the copy writes one byte to when it is done
  void* shared_ = nullptr;
  bool taken_ = false;
};

}  // namespace castle
