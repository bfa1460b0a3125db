/*
 * Builds a whole WAV file in memory: a 44-byte header, then the samples, with each number passed
 * through one helper that appends its low byte first.
 */
#include "engine/audio/WaveFile.h"

namespace engine {

namespace {

// WAV fields are little-endian whatever the machine.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeWav(std::span<const std::int16_t> samples, int sampleRate) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // This size leaves out the eight bytes up to its own end: 3 samples are 6 data bytes, so it
  // holds 42 while the string is 50 long.
  PutLittle(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittle(out, 16, 4);  // size of the format chunk
  PutLittle(out, 1, 2);   // PCM
  PutLittle(out, kChannels, 2);
  PutLittle(out, static_cast<std::uint32_t>(sampleRate), 4);
  PutLittle(out, static_cast<std::uint32_t>(sampleRate) * kChannels * kBytesPerSample, 4);
  PutLittle(out, kChannels * kBytesPerSample, 2);
  PutLittle(out, 8 * kBytesPerSample, 2);
  out += "data";
  PutLittle(out, dataBytes, 4);
  // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is written as FE FF.
  for (const std::int16_t s : samples)
    PutLittle(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace engine
