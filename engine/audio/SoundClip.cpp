#include "engine/audio/SoundClip.h"

#include "engine/audio/MixerLibrary.h"

namespace engine {

SoundClip::SoundClip(std::string path, double length, Mix_Chunk* chunk)
    : path_(std::move(path)), length_(length), chunk_(chunk) {}

// A clip holds a chunk only when the mixer was loaded to make it.
void SoundClip::Attach(Mix_Chunk* chunk) {
  if (chunk_) LoadedMixer()->FreeChunk(chunk_);
  chunk_ = chunk;
}

SoundClip::~SoundClip() {
  if (chunk_) LoadedMixer()->FreeChunk(chunk_);
}

}  // namespace engine
