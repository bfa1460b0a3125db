#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/WorldSystem.h"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

class World;

struct AudioSettings {
  // How many sounds can play at once; more are added when every one is busy.
  int channels = 32;
  // False keeps the game silent without trying a device (a muted run).
  bool openDevice = true;
  // SDL's dummy driver accepts sound and throws it away on a timer of its own, so a headless
  // run that used it would hear sounds end at wall-clock moments. It counts as no device unless
  // this is set (for tests of the mixer itself).
  bool acceptDummyDriver = false;
  // The device opens when the first scene has been built, before it wakes and plays, rather
  // than at once: a window's video system starts meanwhile, and SDL starts one system at a time.
  bool deviceAfterScene = false;
};

// A tune is long to synthesise (tens of milliseconds), so with a device it is made on a worker
// thread: its clip is known at once, with its length, and a player that starts it holds its
// channel with silence until the samples are ready, then hears the tune from its start. The
// samples are the same as those made on the spot.

// One started sound, as the AudioSystem tells players apart on shared channels. The default
// value is "nothing started".
struct Playback {
  int channel = -1;
  std::uint64_t ticket = 0;
  double endsAt = 0.0;  // real time at which the sound ends without a device; infinity if looping
};

// The engine's sound: opens the mixer (44100 Hz, 16-bit), loads and caches clips by content
// path, and plays them on mixer channels. With no device every call is a quiet no-op; sounds
// then still "play" for their length in the world's real time, so whatever asks whether a sound
// is playing behaves the same, deterministically, in a headless run.
class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world, AudioSettings settings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool HasDevice() const { return device_; }

  // Once per frame: a tune whose samples are ready starts on the channels that wait for it.
  void ProcessInput() override;
  // Waits for every tune being made and starts it where it is waited for.
  void FinishLoading();
  // How many tunes are still being made.
  std::size_t Loading() const { return making_.size(); }

  // Sound holds while the app is in the background and goes on where it was.
  void ApplicationPause(bool paused) override;
  // Opens the device that was left to open after the scene was built.
  void SceneBuilt() override;
  // Loads the sound mixer's library on a thread of its own, so that a device opening later does
  // not wait for its loading and linking (some eighteen libraries). Harmless when no device opens.
  static void LoadMixerEarly();

  // A clip by content path: a sound file "….json" (synthesised here, once) or a ".wav" / ".ogg"
  // file. Throws SoundError naming the file and the problem; loading at start-up this way stops
  // the game with that message.
  const SoundClip& Load(std::string_view path);
  // As Load, but a clip that cannot be loaded is logged once and gives nullptr.
  const SoundClip* TryLoad(std::string_view path);

  // `volume` is 0..1. A looping sound plays until stopped.
  Playback Play(const SoundClip& clip, float volume, bool loop);
  bool IsPlaying(const Playback& playback) const;
  void Stop(const Playback& playback);
  void SetVolume(const Playback& playback, float volume);
  // The volume the mixer plays the sound at, 0..1; 0 when it is not playing or has no device.
  float ChannelVolume(const Playback& playback) const;
  // How many sounds the mixer is playing now; 0 without a device.
  int PlayingCount() const;

 private:
  std::unique_ptr<SoundClip> LoadClip(std::string_view path);
  void OpenDevice();
  bool OwnsChannel(const Playback& playback) const;
  int FreeChannel();

  World& world_;
  AudioSettings settings_;
  bool audioInitialised_ = false;
  bool device_ = false;
  const MixerLibrary* mix_ = nullptr;  // loaded when the device opens
  bool devicePending_ = false;         // to open when the scene is built
  std::uint64_t nextTicket_ = 1;
  // The ticket of the latest sound started on each channel: a player whose sound ended and
  // whose channel went to another sound no longer owns it.
  std::vector<std::uint64_t> channelTickets_;
  std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> clips_;
  struct Making {
    SoundClip* clip = nullptr;
    std::future<std::string> wav;  // the tune as WAV bytes, made by a worker
  };
  struct Waiting {
    const SoundClip* clip = nullptr;
    int channel = -1;
    std::uint64_t ticket = 0;
    bool loop = false;
  };
  void Attach(Making& making);
  std::vector<Making> making_;
  std::vector<Waiting> waiting_;
  // Samples of silence that hold a channel for a tune still being made.
  std::vector<std::uint8_t> silence_;
  Mix_Chunk* hold_ = nullptr;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace engine
