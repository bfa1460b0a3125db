#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/SoundDefinition.h"

namespace engine {

class ContentSource;

// Reads a sound file of the content (JSON):
//
//   a patch   {"kind": "patch", "volume": 0.8, "layers": [voice, ...]}
//             or {"kind": "patch", <the fields of one voice>}
//   a voice   {"waveform": "sine" | "square" | "triangle" | "saw" | "noise",
//              "frequency": Hz, "frequencyEnd": Hz, "duration": s, "delay": s,
//              "envelope": {"attack": s, "decay": s, "sustain": 0..1, "release": s},
//              "volume": 0..1, "duty": 0..1 (square), "lowPass": Hz, "lowPassEnd": Hz}
//   music     {"kind": "music", "tempo": bpm, "volume": 0..1, "tracks": [
//               {"name": "bass", "instrument": <a voice without frequency, duration, delay>,
//                "gate": 0..1, "slide": semitones,
//                "notes": [["A2", 1], ["rest", 0.5], [57, 0.5, 0.8], ...]}]}
//
// A note is [pitch, beats] or [pitch, beats, velocity]; the pitch is a name ("C4" is middle C,
// "F#3", "Bb2"), a MIDI number, or "rest". Every track must last as many beats as the others.
// Anything missing, misspelt or out of range throws a SoundError naming `file`, the entry and
// the problem.
SoundDefinition ReadSound(std::string_view file, std::string_view text);

// The MIDI pitch of a note name such as "C4", "F#3" or "Bb2"; -1 when it is not one.
int ParsePitchName(std::string_view name);

// The sound index of the content: {"sounds": {"<name>": "<content path>", ...}}, so the game
// can find its sounds by number or purpose. Every path must exist in `content`.
using SoundIndex = std::map<std::string, std::string, std::less<>>;
SoundIndex ReadSoundIndex(const ContentSource& content, std::string_view file);

}  // namespace engine
