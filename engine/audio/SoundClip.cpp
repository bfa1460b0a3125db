#include "engine/audio/SoundClip.h"

#include <SDL_mixer.h>

namespace engine {

SoundClip::SoundClip(std::string path, double length, Mix_Chunk* chunk)
    : path_(std::move(path)), length_(length), chunk_(chunk) {}

void SoundClip::Attach(Mix_Chunk* chunk) {
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = chunk;
}

SoundClip::~SoundClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace engine
