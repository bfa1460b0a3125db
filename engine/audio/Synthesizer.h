#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/SoundDefinition.h"

namespace engine {

// Sounds are rendered as mono 16-bit samples at this rate; the mixer converts them to the
// device's format when they are loaded.
inline constexpr int kSynthSampleRate = 44100;

// How many samples a render gives, known without rendering (a silent game needs the lengths).
std::size_t PatchSampleCount(const SoundPatch& patch);
std::size_t MusicSampleCount(const MusicScore& score);

// Renders the voices of a patch mixed together. The same patch always renders the same
// samples: noise comes from a fixed seed per layer. Samples past full scale are held at it.
std::vector<std::int16_t> RenderPatch(const SoundPatch& patch);
// Renders one pass of the loop.
std::vector<std::int16_t> RenderMusic(const MusicScore& score);
std::vector<std::int16_t> RenderSound(const SoundDefinition& sound);
std::size_t SoundSampleCount(const SoundDefinition& sound);

// The frequency in Hz of a MIDI pitch, equal temperament with A4 (69) at 440 Hz.
double PitchFrequency(double pitch);

}  // namespace engine
