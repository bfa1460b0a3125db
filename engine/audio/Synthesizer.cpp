/*
 * Renders patches and scores to signed 16-bit samples in a single channel. The sample count is
 * worked out first and sizes a float buffer; AddVoice then adds each layer or note into it, and
 * ToPcm clamps and converts the sum once at the end. A patch buffer is long enough for its last
 * release, while a music buffer is exactly one loop and late releases wrap to its start. Noise
 * seeds come from positions in the sound, so the same definition gives the same noise on each
 * render.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

std::size_t SampleIndex(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSynthSampleRate));
}

std::size_t VoiceLength(const Voice& voice) {
  return SampleIndex(static_cast<double>(voice.duration) + voice.envelope.release);
}

// The level while the voice is held, `t` seconds after it started.
double HeldLevel(const Envelope& e, double t) {
  // With an attack or decay of 0 its comparison is false, which also avoids dividing by zero. With
  // attack 0.1, decay 0.2 and sustain 0.5, the level at 0.2 s is 1 - 0.5 * 0.5 = 0.75.
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.decay) return 1.0 - (1.0 - e.sustain) * (t / e.decay);
  return e.sustain;
}

// Let go during the attack or decay, the release starts from wherever the level had got to. The
// release curve is quadratic: it sounds like a natural die-away and reaches exactly zero.
double EnvelopeLevel(const Envelope& e, double held, double t) {
  if (t < held) return HeldLevel(e, t);
  if (e.release <= 0.0f) return 0.0;
  // The share of the release that has passed; halfway through, a quarter of the level at letting
  // go is left.
  const double u = (t - held) / e.release;
  if (u >= 1.0) return 0.0;
  return HeldLevel(e, held) * (1.0 - u) * (1.0 - u);
}

// Smooths the jump of a square or saw wave across one sample so high notes do not alias.
double PolyBlep(double phase, double step) {
  // The correction starts at -1 just after the wrap and fades to 0 over one step; the branch below
  // rises from 0 to 1 just before it. Subtracted from a saw, both sides of the jump meet at 0.
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

class NoiseSource {
 public:
  // A state of zero would stay zero through every shift and xor, so a zero seed is replaced.
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x2545F491u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

double Slide(double from, double to, double progress) {
  // Equal progress gives equal ratios: halfway from 440 to 880 Hz is about 622 Hz, six semitones
  // up. Both ends must be above zero.
  return from * std::exp(std::log(to / from) * progress);
}

// Adds one voice into `out` from sample `start`; with `wrap` what runs past the end continues at
// the beginning (a loop), otherwise it is cut.
void AddVoice(const Voice& voice, double gain, std::uint32_t seed, std::span<float> out,
              std::size_t start, bool wrap) {
  const std::size_t length = VoiceLength(voice);
  if (out.empty() || length == 0) return;
  const bool filtered = voice.lowPass > 0.0f;
  const double cutoffEnd = voice.lowPassEnd > 0.0f ? voice.lowPassEnd : voice.lowPass;
  const double held = voice.duration;
  // The mean of a pulse wave: a duty of 0.25 gives -0.5. Subtracting it centres the wave on zero,
  // so uneven duties add no constant offset to the mix.
  const double dcOffset = voice.waveform == Waveform::square ? 2.0 * voice.duty - 1.0 : 0.0;
  NoiseSource noise(seed);
  double noiseValue = noise.Next();
  double phase = 0.0;
  double low1 = 0.0;
  double low2 = 0.0;
  for (std::size_t i = 0; i < length; ++i) {
    std::size_t at = start + i;
    if (at >= out.size()) {
      if (!wrap) break;
      // A remainder, not one subtraction, because a long release can pass the end of a short loop
      // more than once.
      at %= out.size();
    }
    const double t = static_cast<double>(i) / kSynthSampleRate;
    // Runs from 0 on the first sample to 1 on the last, so slides end exactly on their end value;
    // a one-sample voice would otherwise divide by zero.
    const double progress = length > 1 ? static_cast<double>(i) / (length - 1) : 0.0;
    // Tones stay below half the sample rate; noise may draw a new value every sample.
    const double step =
        std::min(1.0, Slide(voice.frequency, voice.frequencyEnd, progress) / kSynthSampleRate);
    double x = 0.0;
    switch (voice.waveform) {
      case Waveform::sine:
        x = std::sin(kTwoPi * phase);
        break;
      case Waveform::square:
        // The first correction smooths the rise at phase 0. The second is shifted so that its own
        // phase is 0 where the wave falls, at `duty`.
        x = (phase < voice.duty ? 1.0 : -1.0) + PolyBlep(phase, step) -
            PolyBlep(std::fmod(phase + 1.0 - voice.duty, 1.0), step) - dcOffset;
        break;
      case Waveform::triangle:
        // Shifted a quarter period so the wave starts at zero, rising.
        x = 1.0 - 4.0 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
        break;
      case Waveform::saw:
        x = 2.0 * phase - 1.0 - PolyBlep(phase, step);
        break;
      case Waveform::noise:
        x = noiseValue;
        break;
    }
    phase += step;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      // Noise holds its value until the phase wraps, which makes the frequency the rate of new
      // draws; at a step of 1 that is every sample.
      if (voice.waveform == Waveform::noise) noiseValue = noise.Next();
    }
    if (filtered) {
      // Two gentle one-pole stages: steep enough to darken, cheap enough for every note.
      const double cutoff = Slide(voice.lowPass, cutoffEnd, progress);
      // Worked out again for each sample because the cut-off slides. It lies between 0 and 1, and
      // a lower cut-off makes the output follow the input more slowly.
      const double a = 1.0 - std::exp(-kTwoPi * cutoff / kSynthSampleRate);
      low1 += a * (x - low1);
      low2 += a * (low1 - low2);
      x = low2;
    }
    out[at] += static_cast<float>(x * EnvelopeLevel(voice.envelope, held, t) * voice.volume * gain);
  }
}

std::vector<std::int16_t> ToPcm(const std::vector<float>& mix) {
  std::vector<std::int16_t> pcm(mix.size());
  std::transform(mix.begin(), mix.end(), pcm.begin(), [](float s) {
    // Voices add up without a limit, so the sum is clamped before the conversion: 1.5 becomes
    // 32767 instead of overflowing the 16-bit range.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return pcm;
}

double SecondsPerBeat(const MusicScore& score) {
  return 60.0 / score.tempo;
}

double TrackBeats(const MusicTrack& track) {
  double beats = 0.0;
  for (const MusicNote& note : track.notes)
    beats += note.beats;
  return beats;
}

std::uint32_t NoteSeed(std::size_t track, std::size_t note) {
  // Adding 1 keeps the first track and note from contributing zero. Different seeds keep
  // simultaneous noise voices from being copies of each other.
  return static_cast<std::uint32_t>((track + 1) * 0x9E3779B1u) ^
         static_cast<std::uint32_t>((note + 1) * 0x85EBCA77u);
}

}  // namespace

double PitchFrequency(double pitch) {
  // Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880 Hz. The pitch may be
  // fractional, as a slide needs.
  return 440.0 * std::exp2((pitch - 69.0) / 12.0);
}

std::size_t PatchSampleCount(const SoundPatch& patch) {
  std::size_t count = 0;
  for (const Voice& voice : patch.layers)
    count = std::max(count, SampleIndex(voice.delay) + VoiceLength(voice));
  return count;
}

std::size_t MusicSampleCount(const MusicScore& score) {
  double beats = 0.0;
  for (const MusicTrack& track : score.tracks)
    beats = std::max(beats, TrackBeats(track));
  // Releases are not counted, because they wrap round. The longest track sets the length, since
  // the reader lets tracks differ by a tiny fraction of a beat.
  return SampleIndex(beats * SecondsPerBeat(score));
}

std::vector<std::int16_t> RenderPatch(const SoundPatch& patch) {
  std::vector<float> mix(PatchSampleCount(patch), 0.0f);
  for (std::size_t i = 0; i < patch.layers.size(); ++i) {
    const Voice& voice = patch.layers[i];
    AddVoice(voice, patch.volume, NoteSeed(i, 0), mix, SampleIndex(voice.delay), false);
  }
  return ToPcm(mix);
}

std::vector<std::int16_t> RenderMusic(const MusicScore& score) {
  std::vector<float> mix(MusicSampleCount(score), 0.0f);
  const double secondsPerBeat = SecondsPerBeat(score);
  for (std::size_t t = 0; t < score.tracks.size(); ++t) {
    const MusicTrack& track = score.tracks[t];
    double beat = 0.0;
    for (std::size_t n = 0; n < track.notes.size(); ++n) {
      const MusicNote& note = track.notes[n];
      if (note.pitch != MusicNote::kRest) {
        // A fresh copy for each note, so one note's pitch and volume do not carry over to the
        // next.
        Voice voice = track.instrument;
        voice.frequency = static_cast<float>(PitchFrequency(note.pitch));
        voice.frequencyEnd = static_cast<float>(PitchFrequency(note.pitch + track.slide));
        // The gate shortens only the held part: one beat at 120 with a gate of 0.5 is held for
        // 0.25 s, then released. The next note still starts on its beat.
        voice.duration = static_cast<float>(note.beats * secondsPerBeat * track.gate);
        voice.volume = track.instrument.volume * note.velocity;
        AddVoice(voice, score.volume, NoteSeed(t, n), mix, SampleIndex(beat * secondsPerBeat),
                 true);
      }
      // Rests advance the beat too. Starts are computed from this running total and not from
      // rounded sample counts, so rounding does not build up along the track.
      beat += note.beats;
    }
  }
  return ToPcm(mix);
}

std::vector<std::int16_t> RenderSound(const SoundDefinition& sound) {
  if (const auto* patch = std::get_if<SoundPatch>(&sound)) return RenderPatch(*patch);
  return RenderMusic(std::get<MusicScore>(sound));
}

// Gives the length that RenderSound's result will have, without rendering anything.
std::size_t SoundSampleCount(const SoundDefinition& sound) {
  if (const auto* patch = std::get_if<SoundPatch>(&sound)) return PatchSampleCount(*patch);
  return MusicSampleCount(std::get<MusicScore>(sound));
}

}  // namespace engine
