#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The bytes of a WAV file holding mono 16-bit samples: how rendered sounds reach the mixer,
// which converts them to the device's format, and how they are written out to be inspected.
std::string EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace engine
