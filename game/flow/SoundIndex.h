#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

// The content paths of the game's numbered clips and its music, as the sound index lists them:
//   {"sounds": {"0": "sounds/sfx0_sword.json", ..., "7": "...", "music": "..."}}
struct SoundIndex {
  static constexpr std::size_t kClipCount = 8;
  std::array<std::string, kClipCount> efclip;
  std::string music;  // empty: the scene has no music
};

// Reads the index; every clip 0 to 7 must be named. Returns the problem, or "".
std::string ParseSoundIndex(std::string_view text, SoundIndex& out);

}  // namespace game
