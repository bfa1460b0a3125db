/*
 * Turns play, stop and volume requests into calls on the world's AudioSystem and keeps the
 * returned Playback as the handle to the current sound. Enabling may start the clip and disabling
 * stops it. In a world without an AudioSystem nothing is started.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

namespace {

float ClampVolume(float volume) {
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

AudioSource::AudioSource(std::string clip, float volume, bool loop)
    : clip_(std::move(clip)), volume_(ClampVolume(volume)), loop_(loop) {}

// The settings are copied; the copy's playback starts empty.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

AudioSystem* AudioSource::Audio() const {
  return world().GetSystem<AudioSystem>();
}

void AudioSource::SetClip(std::string clip) {
  // Setting the same path again leaves a playing sound undisturbed.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  if (AudioSystem* audio = Audio()) audio->SetVolume(playback_, volume_);
}

void AudioSource::Play() {
  // The old sound ends even when the checks below start no new one.
  Stop();
  if (clip_.empty() || !isActiveAndEnabled()) return;
  AudioSystem* audio = Audio();
  if (!audio) return;
  if (const SoundClip* clip = audio->TryLoad(clip_)) playback_ = audio->Play(*clip, volume_, loop_);
}

void AudioSource::Stop() {
  if (playback_.ticket == 0) return;
  if (AudioSystem* audio = Audio()) audio->Stop(playback_);
  // Without a device IsPlaying goes by the end time in the handle, so clearing the handle is what
  // ends the sound there.
  playback_ = {};
}

bool AudioSource::IsPlaying() const {
  const AudioSystem* audio = playback_.ticket != 0 ? Audio() : nullptr;
  return audio && audio->IsPlaying(playback_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

// The world disables a component before destroying it, so this also stops a destroyed player.
void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
