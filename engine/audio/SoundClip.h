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
  // nullptr without a device, and while a tune is still being made (see AudioSystem).
  Mix_Chunk* chunk() const { return chunk_; }
  // Gives the clip its samples once they are made; the clip owns them from then on.
  void Attach(Mix_Chunk* chunk);

 private:
  std::string path_;
  double length_ = 0.0;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
