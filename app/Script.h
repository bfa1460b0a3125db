#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace castle {

// One timed action of a headless script: `<seconds> <action> [arguments]`.
struct ScriptAction {
  enum class Kind {
    kClick,
    kToggle,
    kSlider,
    kBack,
    kKey,
    kPause,
    kResume,
    kClock,
    kScreenshot,
    kDump,
    kQuit
  };
  int line = 0;     // 1-based line in the script file
  double at = 0.0;  // seconds of the run's clock at which it runs
  Kind kind = Kind::kQuit;
  std::string path;  // object path, file for screenshot and dump, quoted clock advance,
                     // key name
  // key: the key goes down (and stays), or up; neither is a tap, down and up in one frame
  enum class Press { kTap, kDown, kUp };
  Press press = Press::kTap;
  bool on = false;            // toggle
  float value = 0.0f;         // slider
  double clockSeconds = 0.0;  // clock advance
};

struct ScriptResult {
  std::vector<ScriptAction> actions;  // in file order, which is also time order
  int errorLine = 0;                  // 0 when the script is good
  std::string error;
};

// Reads a whole script. Blank lines and text after '#' are ignored. Times must not go
// backwards, so the actions run in the order they are written.
ScriptResult ParseScript(std::string_view text);

}  // namespace castle
