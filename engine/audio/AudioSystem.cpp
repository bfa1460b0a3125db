/*
 * Plays clips on SDL_mixer channels, and keeps track of them by the clock alone when there is no
 * device. Load reads a clip once and keeps it; Play puts it on a free channel and returns a
 * Playback whose ticket is noted for that channel, and later calls act on the channel only while
 * the ticket still matches. Music scores are rendered by a worker: until ProcessInput or
 * FinishLoading attaches the result, a looping silent chunk keeps the channel. Opening the device
 * may wait for SceneBuilt, and a failure to open it is logged and leaves the game silent.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <variant>

#include "engine/audio/MixerLibrary.h"
#include "engine/audio/SoundError.h"
#include "engine/audio/SoundReader.h"
#include "engine/audio/Synthesizer.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/World.h"
#include "engine/platform/Work.h"

namespace engine {

namespace {

constexpr int kMostChannels = 256;
constexpr int kBufferSamples = 1024;

// NaN and infinities become 0, so they are silent instead of loud; 0.5 gives 64 of the mixer's 128
// steps.
int MixerVolume(float volume) {
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// The stream reads straight from `bytes`, and the argument 1 makes the mixer close it even when
// decoding fails. The chunk gets its own samples in the device's format, so `bytes` may be a
// temporary.
Mix_Chunk* DecodeChunk(const MixerLibrary& mix, std::string_view path, std::string_view bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? mix.LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) throw SoundError(std::string(path) + ": cannot be decoded: " + Mix_GetError());
  return chunk;
}

// Works from the decoded size in the device's format: 176400 bytes of 16-bit stereo at 44100 Hz
// have 4 bytes a frame, so 44100 frames, or 1 second.
double ChunkSeconds(const MixerLibrary& mix, const Mix_Chunk& chunk) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (mix.QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) return 0.0;
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  return frameBytes > 0 ? static_cast<double>(chunk.alen) / frameBytes / frequency : 0.0;
}

}  // namespace

AudioSystem::AudioSystem(World& world, AudioSettings settings)
    : world_(world), settings_(settings) {
  if (settings_.openDevice && settings_.deviceAfterScene) {
    devicePending_ = true;
  } else if (settings_.openDevice) {
    OpenDevice();
  } else {
    world_.log().Write("sound: muted; the game runs silent");
  }
}

// The order matters: workers finish first, channels are halted before the chunks they read are
// freed, and chunks go while the mixer is still open.
AudioSystem::~AudioSystem() {
  for (Making& m : making_)
    m.wav.wait();
  making_.clear();
  if (device_) mix_->HaltChannel(-1);
  clips_.clear();
  if (hold_) mix_->FreeChunk(hold_);
  if (device_) {
    mix_->CloseAudio();
    mix_->Quit();
  }
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::ApplicationPause(bool paused) {
  if (!device_) return;
  if (paused) {
    mix_->Pause(-1);
  } else {
    mix_->Resume(-1);
  }
}

void AudioSystem::LoadMixerEarly() {
  // LoadMixer's own once-only start makes a device that opens meanwhile wait for it; the
  // program's end waits for the thread.
  static const std::future<void> loading = StartWork([] { LoadMixer(); });
}

void AudioSystem::SceneBuilt() {
  if (!devicePending_) return;
  devicePending_ = false;
  OpenDevice();
}

void AudioSystem::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    world_.log().Write(std::string("sound: no audio system (") + SDL_GetError() +
                       "); the game runs silent");
    return;
  }
  // Set at once, so the destructor undoes the start even if a later step here fails.
  audioInitialised_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!settings_.acceptDummyDriver && driver && std::string_view(driver) == "dummy") {
    world_.log().Write("sound: the dummy audio driver has no device; the game runs silent");
    return;
  }
  const char* why = nullptr;
  mix_ = LoadMixer(&why);
  if (!mix_) {
    world_.log().Write(std::string("sound: the sound mixer cannot be loaded (") + why +
                       "); the game runs silent");
    return;
  }
  // The device may differ in rate and channels; clips are converted to it when loaded.
  if (mix_->OpenAudioDevice(kSynthSampleRate, AUDIO_S16SYS, 2, kBufferSamples, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
      0) {
    world_.log().Write(std::string("sound: no audio device (") + Mix_GetError() +
                       "); the game runs silent");
    return;
  }
  mix_->Init(MIX_INIT_OGG);
  device_ = true;
  // Zero bytes are silence in the signed formats the mixer is asked for.
  silence_.assign(4096, 0);
  // The chunk points into silence_ instead of copying it, so that buffer must not be resized while
  // hold_ is in use.
  hold_ = mix_->QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
  const int channels = std::clamp(settings_.channels, 1, kMostChannels);
  // Sized by the number of channels the mixer really gave; 0 marks a channel no ticket has used.
  channelTickets_.assign(static_cast<std::size_t>(mix_->AllocateChannels(channels)), 0);
}

// The extension, matched with case, decides how a clip is made. Without a device only a length is
// worked out: from the sample count for .json, and 0 for .wav and .ogg.
std::unique_ptr<SoundClip> AudioSystem::LoadClip(std::string_view path) {
  const bool patch = path.ends_with(".json");
  if (!patch && !path.ends_with(".wav") && !path.ends_with(".ogg"))
    throw SoundError(std::string(path) + ": is not a sound file (.json, .wav or .ogg)");
  const std::optional<std::string> bytes = world_.content().Read(path);
  if (!bytes)
    throw SoundError(std::string(path) + ": is missing from " + world_.content().Describe());
  if (patch) {
    const SoundDefinition sound = ReadSound(path, *bytes);
    const double seconds = static_cast<double>(SoundSampleCount(sound)) / kSynthSampleRate;
    if (!device_) return std::make_unique<SoundClip>(std::string(path), seconds, nullptr);
    // The worker copies the definition, because the local one is gone when this returns. making_
    // keeps a plain pointer to the clip, so the clip must stay alive at the same address until it
    // is attached.
    if (std::holds_alternative<MusicScore>(sound)) {
      auto clip = std::make_unique<SoundClip>(std::string(path), seconds, nullptr);
      making_.push_back({clip.get(), StartWork([sound] {
                           return EncodeWav(RenderSound(sound), kSynthSampleRate);
                         })});
      return clip;
    }
    // Other sounds are rendered on the calling thread, so the chunk is ready for the first Play.
    const std::vector<std::int16_t> pcm = RenderSound(sound);
    Mix_Chunk* chunk = DecodeChunk(*mix_, path, EncodeWav(pcm, kSynthSampleRate));
    return std::make_unique<SoundClip>(std::string(path),
                                       static_cast<double>(pcm.size()) / kSynthSampleRate, chunk);
  }
  if (!device_) return std::make_unique<SoundClip>(std::string(path), 0.0, nullptr);
  Mix_Chunk* chunk = DecodeChunk(*mix_, path, *bytes);
  return std::make_unique<SoundClip>(std::string(path), ChunkSeconds(*mix_, *chunk), chunk);
}

const SoundClip& AudioSystem::Load(std::string_view path) {
  if (const auto it = clips_.find(path); it != clips_.end()) return *it->second;
  std::unique_ptr<SoundClip> clip = LoadClip(path);
  // Moving the unique_ptr into the map leaves the clip where it is, so this reference stays valid.
  const SoundClip& loaded = *clip;
  clips_.emplace(std::string(path), std::move(clip));
  return loaded;
}

const SoundClip* AudioSystem::TryLoad(std::string_view path) {
  // A path that failed is remembered, so it is logged once and not read again through here.
  if (failed_.contains(path)) return nullptr;
  try {
    return &Load(path);
  } catch (const SoundError& e) {
    failed_.emplace(path);
    world_.log().Write(std::string("sound: ") + e.what());
    return nullptr;
  }
}

// Doubles the channels when all are busy: 16 become 32, and 200 become 256, the cap. With all busy
// at the cap the result is -1, and Play drops the new sound instead of cutting another.
int AudioSystem::FreeChannel() {
  int channel = mix_->GroupAvailable(-1);
  const int count = static_cast<int>(channelTickets_.size());
  if (channel < 0 && count < kMostChannels) {
    const int grown = mix_->AllocateChannels(std::min(count * 2, kMostChannels));
    channelTickets_.resize(static_cast<std::size_t>(grown), 0);
    channel = mix_->GroupAvailable(-1);
  }
  return channel;
}

Playback AudioSystem::Play(const SoundClip& clip, float volume, bool loop) {
  Playback playback;
  playback.ticket = nextTicket_++;
  // Without a device the clock decides: a clip of 2 s started at real time 10 ends at 12, and a
  // looping one never ends by itself.
  if (!device_) {
    playback.endsAt =
        loop ? std::numeric_limits<double>::infinity() : world_.time().RealNow() + clip.length();
    return playback;
  }
  const bool making = !clip.chunk() && std::any_of(making_.begin(), making_.end(),
                                                   [&](auto& m) { return m.clip == &clip; });
  // The silent chunk is looped whatever `loop` says; the caller's choice is kept in waiting_ for
  // Attach.
  Mix_Chunk* chunk = making ? hold_ : clip.chunk();
  const int channel = FreeChannel();
  if (channel < 0 || !chunk) return {};
  // The volume is set before the sound starts so its first samples are not too loud.
  mix_->Volume(channel, MixerVolume(volume));
  if (mix_->PlayChannelTimed(channel, chunk, making || loop ? -1 : 0, -1) < 0) return {};
  playback.channel = channel;
  channelTickets_[static_cast<std::size_t>(channel)] = playback.ticket;
  if (making) waiting_.push_back({&clip, channel, playback.ticket, loop});
  return playback;
}

void AudioSystem::ProcessInput() {
  // Asks each worker without blocking. After an erase the next entry has moved to index i, so i is
  // not raised.
  for (std::size_t i = 0; i < making_.size();) {
    if (making_[i].wav.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++i;
      continue;
    }
    Attach(making_[i]);
    making_.erase(making_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Blocks until the music is rendered, since get() in Attach waits for the worker.
void AudioSystem::FinishLoading() {
  for (Making& m : making_)
    Attach(m);
  making_.clear();
}

// Gives a rendering to its clip, then settles the Plays that waited for it. The real sound starts
// on the same channel under the same ticket, so a Playback handed out earlier still controls it,
// and a volume set meanwhile stays. If decoding failed, the silent chunk is halted.
void AudioSystem::Attach(Making& making) {
  SoundClip& clip = *making.clip;
  try {
    clip.Attach(DecodeChunk(*mix_, clip.path(), making.wav.get()));
  } catch (const SoundError& e) {
    world_.log().Write(std::string("sound: ") + e.what());
  }
  std::erase_if(waiting_, [&](const Waiting& w) {
    if (w.clip != &clip) return false;
    // A Play that was stopped, or whose channel has passed to another ticket, is forgotten without
    // touching the channel.
    const bool holding = channelTickets_[static_cast<std::size_t>(w.channel)] == w.ticket &&
                         mix_->Playing(w.channel) != 0;
    if (holding && clip.chunk())
      mix_->PlayChannelTimed(w.channel, clip.chunk(), w.loop ? -1 : 0, -1);
    if (holding && !clip.chunk()) mix_->HaltChannel(w.channel);
    return true;
  });
}

// Channels are reused: if ticket 5 played on channel 2 and ticket 9 has since taken it, Stop or
// SetVolume with ticket 5 does nothing.
bool AudioSystem::OwnsChannel(const Playback& playback) const {
  return device_ && playback.ticket != 0 && playback.channel >= 0 &&
         static_cast<std::size_t>(playback.channel) < channelTickets_.size() &&
         channelTickets_[static_cast<std::size_t>(playback.channel)] == playback.ticket;
}

// Music still being rendered counts as playing, because its silent chunk runs on the channel.
bool AudioSystem::IsPlaying(const Playback& playback) const {
  if (!device_) return playback.ticket != 0 && world_.time().RealNow() < playback.endsAt;
  return OwnsChannel(playback) && mix_->Playing(playback.channel) != 0;
}

void AudioSystem::Stop(const Playback& playback) {
  if (OwnsChannel(playback)) mix_->HaltChannel(playback.channel);
}

void AudioSystem::SetVolume(const Playback& playback, float volume) {
  if (OwnsChannel(playback)) mix_->Volume(playback.channel, MixerVolume(volume));
}

float AudioSystem::ChannelVolume(const Playback& playback) const {
  if (!IsPlaying(playback) || !device_) return 0.0f;
  // A volume of -1 reads the setting without changing it; 64 comes back as 0.5.
  return static_cast<float>(mix_->Volume(playback.channel, -1)) / MIX_MAX_VOLUME;
}

// Channels holding silence for unfinished music are counted too.
int AudioSystem::PlayingCount() const {
  return device_ ? mix_->Playing(-1) : 0;
}

}  // namespace engine
