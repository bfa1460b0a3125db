#pragma once

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

// A sound player on a scene object: one clip (a content path), a volume and a loop flag. It
// plays through the world's AudioSystem and is a silent no-op in a world without one. Without a
// sound device it is silent but still reports playing for the clip's length in the world's real
// time (a WAV or OGG clip, whose length is unknown then, counts as finished at once unless it
// loops). A player sounds
// only while its object is shown: hiding or destroying the object stops it, and a player on a
// hidden object does not start. A copy made from a template is not playing.
class AudioSource : public Behaviour<AudioSource> {
 public:
  AudioSource() = default;
  explicit AudioSource(std::string clip, float volume = 1.0f, bool loop = false);
  AudioSource(const AudioSource& other);

  const std::string& clip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(std::string clip);
  float volume() const { return volume_; }
  // 0..1, applied at once to a sound already playing.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  // Takes effect from the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  // Plays the clip each time the object is shown, as music and ambient players want.
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Plays the clip from its start, cutting this player's previous sound.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // The sound started by the latest Play, for asking the AudioSystem about it.
  const Playback& playback() const { return playback_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSystem* Audio() const;

  std::string clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  Playback playback_;
};

}  // namespace engine
