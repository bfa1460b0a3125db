#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundPatch.h"

namespace engine {

// One note of a track: a MIDI pitch (60 is middle C, 69 the 440 Hz A) or a rest.
struct MusicNote {
  static constexpr int kRest = -1;
  int pitch = kRest;
  float beats = 1.0f;
  float velocity = 1.0f;  // 0..1, scales the instrument's volume for this note
};

// A line of single notes played by one instrument. The instrument is a voice whose pitch and
// held time come from each note: it is held for `gate` of the note's length, and `slide`
// bends every note by that many semitones over its life (a falling kick drum, say).
struct MusicTrack {
  std::string name;
  Voice instrument;
  float gate = 1.0f;
  float slide = 0.0f;
  std::vector<MusicNote> notes;
};

// A looping tune. Every track lasts the same number of beats, which is the length of the loop;
// a release that rings past the loop's end is heard at its start, so the loop has no seam.
struct MusicScore {
  float tempo = 120.0f;  // beats per minute
  float volume = 1.0f;
  std::vector<MusicTrack> tracks;
};

}  // namespace engine
