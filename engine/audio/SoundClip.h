#pragma once

#include <string>

struct Mix_Chunk;

namespace engine {

// A loaded sound, owned by the AudioSystem's cache for as long as the system lives. Without a
// sound device it has no samples, only its length.
class SoundClip {
 public:
  SoundClip(std::string path, double length, Mix_Chunk* chunk);
  ~SoundClip();
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  const std::string& path() const { return path_; }
  // Seconds; 0 when unknown (a WAV or OGG file is not decoded without a device).
  double length() const { return length_; }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  std::string path_;
  double length_ = 0.0;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
