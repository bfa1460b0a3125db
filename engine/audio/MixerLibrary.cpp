/*
 * Fills a table of SDL_mixer function pointers from the shared library at run time, so callers
 * reach the mixer through that table. Both public functions go through one shared LazyLibrary,
 * which is given Bind to do the filling. LoadMixer may trigger the load, while LoadedMixer only
 * reports what an earlier load left.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/platform/LibraryBinding.h"

namespace engine {

namespace {

bool Bind(MixerLibrary& m, std::string& failure) {
  // A function pointer added to MixerLibrary needs an entry here too, or it stays null.
  const LibraryFunction functions[] = {
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.Init, Mix_Init),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.Quit, Mix_Quit),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.OpenAudioDevice, Mix_OpenAudioDevice),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.CloseAudio, Mix_CloseAudio),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.QuerySpec, Mix_QuerySpec),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.AllocateChannels, Mix_AllocateChannels),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.LoadWAV_RW, Mix_LoadWAV_RW),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.QuickLoad_RAW, Mix_QuickLoad_RAW),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.FreeChunk, Mix_FreeChunk),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.GroupAvailable, Mix_GroupAvailable),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.Volume, Mix_Volume),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.PlayChannelTimed, Mix_PlayChannelTimed),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.HaltChannel, Mix_HaltChannel),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.Playing, Mix_Playing),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.Pause, Mix_Pause),
      CASTLE_LIBRARY_FUNCTION(SDL2_MIXER, m.Resume, Mix_Resume),
  };
  return BindLibrary("libSDL2_mixer-2.0.so.0", functions, failure);
}

LazyLibrary<MixerLibrary>& Mixer() {
  // Built on the first call, once even when threads race for it, so a load on another thread uses
  // this same object.
  static LazyLibrary<MixerLibrary> mixer(Bind);
  return mixer;
}

}  // namespace

const MixerLibrary* LoadMixer(const char** why) {
  return Mixer().Load(why);
}

const MixerLibrary* LoadedMixer() {
  return Mixer().Loaded();
}

}  // namespace engine
