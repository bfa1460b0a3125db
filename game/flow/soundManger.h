#pragma once

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/flow/SoundIndex.h"

namespace game {

// The sound controller: plays the game's numbered clips on three effect players and holds the
// music player. Every part of the game asks it for a sound by number or by purpose.
class soundManger : public engine::Behaviour<soundManger> {
 public:
  static inline engine::Handle<soundManger> instance;

  // 0 battle sounds, 1 level-up and reveal sounds, 2 button clicks.
  std::array<engine::Handle<engine::AudioSource>, 3> efsound;
  engine::Handle<engine::AudioSource> bgsSource;
  // Content paths of the clips, by number: 0 knight's swing, 1 monster hit, 2 coin, 3 button,
  // 4 castle hit, 5 castle fall, 6 level-up, 7 card reveal.
  std::array<std::string, SoundIndex::kClipCount> efclip;
  // Power saving is on: everything muted.
  bool powerOn = false;

  // Gives the controller its own players on its object: three for effects and one for the
  // music of the index, which starts when the object is shown.
  void AddPlayers(const SoundIndex& clips, bool musicLoop);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  // A battle sound on player 0, cutting the previous one; silent while the store is open.
  void SoundEffect(int num);
  void SoundLevel(int num);
  void ButtonSound();
  void StoreBoxOpen();
  // The knight's swing never cuts another battle sound.
  void PlayerAttack();
  void BgSoundV(float volume);
  void SfxSound(float volume);
  // Leaves power saving with the volumes of the save record.
  void SoundRestore();

 private:
  void PlayOn(std::size_t player, int num);
};

}  // namespace game
