#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

namespace engine {

namespace {

std::atomic<const MixerLibrary*> loaded{nullptr};
std::string failure;  // why the library did not load

template <class F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

bool BindAll(void* h, MixerLibrary& m) {
  return Bind(h, "Mix_Init", m.Init) && Bind(h, "Mix_Quit", m.Quit) &&
         Bind(h, "Mix_OpenAudioDevice", m.OpenAudioDevice) &&
         Bind(h, "Mix_CloseAudio", m.CloseAudio) && Bind(h, "Mix_QuerySpec", m.QuerySpec) &&
         Bind(h, "Mix_AllocateChannels", m.AllocateChannels) &&
         Bind(h, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Bind(h, "Mix_QuickLoad_RAW", m.QuickLoad_RAW) &&
         Bind(h, "Mix_FreeChunk", m.FreeChunk) && Bind(h, "Mix_GroupAvailable", m.GroupAvailable) &&
         Bind(h, "Mix_Volume", m.Volume) && Bind(h, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
         Bind(h, "Mix_HaltChannel", m.HaltChannel) && Bind(h, "Mix_Playing", m.Playing) &&
         Bind(h, "Mix_Pause", m.Pause) && Bind(h, "Mix_Resume", m.Resume);
}

}  // namespace

const MixerLibrary* LoadMixer(const char** why) {
  static std::once_flag once;
  std::call_once(once, [] {
    // The library stays loaded for the life of the process, as a linked one would.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* error = dlerror();
      failure = error ? error : "cannot be opened";
      return;
    }
    static MixerLibrary mixer;
    if (!BindAll(library, mixer)) {
      failure = "a function of SDL_mixer is missing";
      return;
    }
    loaded.store(&mixer);
  });
  const MixerLibrary* mixer = loaded.load();
  if (!mixer && why) *why = failure.c_str();
  return mixer;
}

const MixerLibrary* LoadedMixer() {
  return loaded.load();
}

}  // namespace engine
