#pragma once

#include <SDL_mixer.h>

namespace engine {

// SDL_mixer's functions that the sound system uses. The library is loaded when a sound device
// first opens, not with the program: it brings some eighteen libraries of its own (decoders,
// synthesisers, sound servers) whose loading and linking would add to every start of the game,
// and headless runs and tests never open a device.
struct MixerLibrary {
  int (*Init)(int flags) = nullptr;
  void (*Quit)() = nullptr;
  int (*OpenAudioDevice)(int frequency, Uint16 format, int channels, int chunksize,
                         const char* device, int allowedChanges) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
  int (*AllocateChannels)(int channels) = nullptr;
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
  Mix_Chunk* (*QuickLoad_RAW)(Uint8* memory, Uint32 length) = nullptr;
  void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
  int (*GroupAvailable)(int tag) = nullptr;
  int (*Volume)(int channel, int volume) = nullptr;
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
  int (*HaltChannel)(int channel) = nullptr;
  int (*Playing)(int channel) = nullptr;
  void (*Pause)(int channel) = nullptr;
  void (*Resume)(int channel) = nullptr;
};

// The library, loaded on the first call; nullptr when it cannot be loaded (dlerror's reason is
// then in `why`, when given).
const MixerLibrary* LoadMixer(const char** why = nullptr);
// The library if an earlier LoadMixer loaded it, else nullptr; never loads it.
const MixerLibrary* LoadedMixer();

}  // namespace engine
