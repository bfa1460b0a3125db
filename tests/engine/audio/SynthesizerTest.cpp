/*
 * Renders patches and scores made in code and measures the samples. Loudness is judged by the peak
 * of a slice of time and pitch by counting how often the signal changes sign, so no stored
 * reference sound is needed. Lengths are worked out by hand from delays, durations, releases and
 * beats, and then compared with the sample counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/Synthesizer.h"

namespace engine {
namespace {

constexpr int kFullScale = 32767;

// Rounds to the nearest sample, because a sum such as 0.05 + 0.2 + 0.1 may fall a hair short of a
// whole number and truncating would lose a sample.
std::size_t At(double seconds) {
  return static_cast<std::size_t>(std::llround(seconds * kSynthSampleRate));
}

// Gives a view of the samples between two times, cut off at the end of the sound. It needs from to
// be no later than to, and the vector must outlive the view.
std::span<const std::int16_t> Slice(const std::vector<std::int16_t>& pcm, double from, double to) {
  const std::size_t begin = std::min(At(from), pcm.size());
  const std::size_t end = std::min(At(to), pcm.size());
  return std::span(pcm).subspan(begin, end - begin);
}

int Peak(std::span<const std::int16_t> samples) {
  int peak = 0;
  for (const std::int16_t s : samples)
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Zero counts as positive, so silence has no crossings. Starting at 1 also makes an empty or
// single-sample span give 0.
int ZeroCrossings(std::span<const std::int16_t> samples) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  return crossings;
}

// The level is reached within 1 ms, held at full and released in 5 ms, so that the pitch is nearly
// all that shapes the signal.
Voice SteadyTone(float frequency, float frequencyEnd, float duration) {
  Voice voice;
  voice.frequency = frequency;
  voice.frequencyEnd = frequencyEnd;
  voice.duration = duration;
  voice.envelope = {0.001f, 0.0f, 1.0f, 0.005f};
  return voice;
}

SoundPatch PatchOf(std::vector<Voice> layers) {
  SoundPatch patch;
  patch.layers = std::move(layers);
  return patch;
}

class EveryWaveform : public testing::TestWithParam<Waveform> {};

TEST_P(EveryWaveform, RendersItsLengthLoudWithoutClippingAndFadesToSilence) {
  Voice voice;
  voice.waveform = GetParam();
  voice.frequency = 300.0f;
  voice.frequencyEnd = 150.0f;
  voice.duration = 0.2f;
  voice.delay = 0.05f;
  voice.envelope = {0.01f, 0.05f, 0.6f, 0.1f};
  voice.volume = 0.9f;
  const SoundPatch patch = PatchOf({voice});

  const std::vector<std::int16_t> pcm = RenderPatch(patch);

  // The delay, duration and release add up to 0.35 s.
  EXPECT_EQ(pcm.size(), At(0.05 + 0.2 + 0.1));
  EXPECT_EQ(pcm.size(), PatchSampleCount(patch));
  EXPECT_EQ(Peak(Slice(pcm, 0.0, 0.05)), 0) << "nothing sounds before the delay";
  EXPECT_GT(Peak(pcm), kFullScale / 2);
  EXPECT_LT(Peak(pcm), kFullScale);
  EXPECT_LT(Peak(Slice(pcm, 0.348, 0.35)), kFullScale / 100) << "the last 2 ms are near silence";
}

INSTANTIATE_TEST_SUITE_P(Synthesizer, EveryWaveform,
                         testing::Values(Waveform::sine, Waveform::square, Waveform::triangle,
                                         Waveform::saw, Waveform::noise));

// The mean frequency between two points of a slide that moves evenly in musical steps.
double MeanFrequency(double from, double to, double begin, double end) {
  // Equal ends would make the logarithm 0 and the formula below divide by it.
  if (from == to) return from;
  const double octaves = std::log(to / from);
  // For 200 to 800 Hz over the first quarter, the logarithm of 4 is 1.386 and the mean comes to
  // about 239 Hz.
  return from * (std::exp(octaves * end) - std::exp(octaves * begin)) / ((end - begin) * octaves);
}

TEST(Synthesizer, PitchFollowsFrequencyAndSlidesTheWayItIsTold) {
  struct Case {
    double from;
    double to;
  };
  for (const Case c : {Case{200, 800}, Case{800, 200}, Case{440, 440}}) {
    SCOPED_TRACE(testing::Message() << c.from << " Hz to " << c.to << " Hz");
    const std::vector<std::int16_t> pcm = RenderPatch(
        PatchOf({SteadyTone(static_cast<float>(c.from), static_cast<float>(c.to), 1.0f)}));
    // A sine crosses zero twice per period.
    const double first = ZeroCrossings(Slice(pcm, 0.0, 0.25)) / 0.25 / 2.0;
    const double last = ZeroCrossings(Slice(pcm, 0.75, 1.0)) / 0.25 / 2.0;
    // One crossing more or less in 0.25 s shifts the result by 2 Hz, which the tolerance of 2
    // percent, 4 Hz at 200 Hz, leaves room for.
    EXPECT_NEAR(first, MeanFrequency(c.from, c.to, 0.0, 0.25), c.from * 0.02);
    EXPECT_NEAR(last, MeanFrequency(c.from, c.to, 0.75, 1.0), c.to * 0.02);
  }
}

TEST(Synthesizer, LowPassTakesTheHissOutOfNoise) {
  Voice hiss = SteadyTone(kSynthSampleRate, kSynthSampleRate, 0.5f);
  hiss.waveform = Waveform::noise;
  Voice muffled = hiss;
  muffled.lowPass = 500.0f;

  const int open = ZeroCrossings(RenderPatch(PatchOf({hiss})));
  const int filtered = ZeroCrossings(RenderPatch(PatchOf({muffled})));

  // Removing high frequencies leaves slower swings, so the sign must change less than a quarter as
  // often.
  EXPECT_LT(filtered * 4, open);
}

TEST(Synthesizer, LayersSoundAtTheirOwnDelays) {
  Voice early = SteadyTone(300, 300, 0.1f);
  Voice late = SteadyTone(600, 600, 0.1f);
  late.delay = 0.3f;

  const std::vector<std::int16_t> pcm = RenderPatch(PatchOf({early, late}));

  EXPECT_EQ(pcm.size(), At(0.3 + 0.1 + 0.005));
  EXPECT_GT(Peak(Slice(pcm, 0.0, 0.1)), kFullScale / 2);
  // The early layer ends at 0.105 s with its release, so from 0.11 s until the late one starts
  // there must be exact silence.
  EXPECT_EQ(Peak(Slice(pcm, 0.11, 0.3)), 0);
  EXPECT_GT(Peak(Slice(pcm, 0.3, 0.4)), kFullScale / 2);
}

// At 120 beats a minute a beat lasts half a second.
MusicScore OneTrack(std::vector<MusicNote> notes, float release) {
  MusicTrack track;
  track.instrument.envelope = {0.001f, 0.0f, 1.0f, release};
  track.instrument.volume = 0.8f;
  track.notes = std::move(notes);
  MusicScore score;
  score.tempo = 120.0f;
  score.tracks.push_back(std::move(track));
  return score;
}

TEST(Synthesizer, MusicLastsItsBeatsAtTheTempoAndPlaysItsNotes) {
  const MusicScore score = OneTrack({{69, 2.0f}, {MusicNote::kRest, 2.0f}}, 0.05f);

  const std::vector<std::int16_t> pcm = RenderMusic(score);

  ASSERT_EQ(pcm.size(), At(2.0));  // 4 beats at 120 a minute
  EXPECT_EQ(pcm.size(), MusicSampleCount(score));
  // Pitch 69 is the A at 440 Hz. The slice ends at 0.8 s to stay clear of the note's end at 1 s.
  EXPECT_NEAR(ZeroCrossings(Slice(pcm, 0.0, 0.8)) / 0.8 / 2.0, 440.0, 4.0);
  // The note fades by 1.05 s at the latest, 1 s of beats and 0.05 s of release.
  EXPECT_EQ(Peak(Slice(pcm, 1.1, 2.0)), 0) << "the rest is silent once the note has faded";
}

TEST(Synthesizer, ReleasePastTheLoopEndIsHeardAtItsStart) {
  // The rest takes 1.5 s and the note the last half second. Its long release would run past 2 s,
  // but the length must stay at the beats, so the tail is added to the beginning.
  const MusicScore score = OneTrack({{MusicNote::kRest, 3.0f}, {69, 1.0f}}, 0.5f);

  const std::vector<std::int16_t> pcm = RenderMusic(score);

  ASSERT_EQ(pcm.size(), At(2.0));
  EXPECT_GT(Peak(Slice(pcm, 0.0, 0.1)), kFullScale / 10);
  // The tail reaches at most 0.5 s into the loop, so from 0.6 s until the note begins at 1.5 s
  // nothing may sound.
  EXPECT_EQ(Peak(Slice(pcm, 0.6, 1.5)), 0);
}

}  // namespace
}  // namespace engine
