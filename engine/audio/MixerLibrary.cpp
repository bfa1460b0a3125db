/*
 * Opens the SDL_mixer shared library at run time and fills a table of its functions, through which
 * the audio code calls it. The work is done at most once per process, whichever thread asks first.
 * A missing library thus becomes a reason to report, not a program that cannot start.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

#include "engine/platform/LibrarySymbol.h"

namespace engine {

namespace {

// Atomic because LoadedMixer reads it without going through the once-only start.
std::atomic<const MixerLibrary*> loaded{nullptr};
std::string failure;  // why the library did not load

// Stops at the first missing function; the partly filled table is then not published.
bool BindAll(void* h, MixerLibrary& m) {
  return BindSymbol(h, "Mix_Init", m.Init) && BindSymbol(h, "Mix_Quit", m.Quit) &&
         BindSymbol(h, "Mix_OpenAudioDevice", m.OpenAudioDevice) &&
         BindSymbol(h, "Mix_CloseAudio", m.CloseAudio) &&
         BindSymbol(h, "Mix_QuerySpec", m.QuerySpec) &&
         BindSymbol(h, "Mix_AllocateChannels", m.AllocateChannels) &&
         BindSymbol(h, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
         BindSymbol(h, "Mix_QuickLoad_RAW", m.QuickLoad_RAW) &&
         BindSymbol(h, "Mix_FreeChunk", m.FreeChunk) &&
         BindSymbol(h, "Mix_GroupAvailable", m.GroupAvailable) &&
         BindSymbol(h, "Mix_Volume", m.Volume) &&
         BindSymbol(h, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
         BindSymbol(h, "Mix_HaltChannel", m.HaltChannel) &&
         BindSymbol(h, "Mix_Playing", m.Playing) && BindSymbol(h, "Mix_Pause", m.Pause) &&
         BindSymbol(h, "Mix_Resume", m.Resume);
}

}  // namespace

// Callers arriving during the load wait for it, and a failed load is not tried again. `why` is set
// only on failure and points to text that stays valid afterwards.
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
    // Stored last, so a reader sees either null or a complete table.
    loaded.store(&mixer);
  });
  const MixerLibrary* mixer = loaded.load();
  if (!mixer && why) *why = failure.c_str();
  return mixer;
}

// Does not load or wait: null until a load has succeeded.
const MixerLibrary* LoadedMixer() {
  return loaded.load();
}

}  // namespace engine
