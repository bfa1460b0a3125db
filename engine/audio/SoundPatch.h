#pragma once

#include <vector>

namespace engine {

enum class Waveform { sine, square, triangle, saw, noise };

// Loudness over a voice's life, as a share of its volume. The voice rises to full over `attack`,
// falls to `sustain` over `decay`, holds while the voice is held and fades to silence over
// `release` once it is let go. Times are seconds.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.05f;
};

// One synthesised voice. Its pitch slides from `frequency` to `frequencyEnd` over its whole
// sounding time (held part and release), evenly in musical steps rather than in hertz. For noise
// the frequency is how often a new random value is drawn, so a falling noise frequency sounds
// like a falling, darker hiss.
struct Voice {
  Waveform waveform = Waveform::sine;
  float frequency = 440.0f;     // Hz at the start
  float frequencyEnd = 440.0f;  // Hz at the end
  float duration = 0.1f;        // seconds held, before the release
  float delay = 0.0f;           // seconds after the start of the sound
  Envelope envelope;
  float volume = 1.0f;
  float duty = 0.5f;        // square only: the share of each period spent high
  float lowPass = 0.0f;     // cut-off in Hz at the start; 0 leaves the voice unfiltered
  float lowPassEnd = 0.0f;  // cut-off in Hz at the end (slides like the pitch)
};

// A short sound: one or more voices mixed, then scaled by `volume`.
struct SoundPatch {
  float volume = 1.0f;
  std::vector<Voice> layers;
};

}  // namespace engine
