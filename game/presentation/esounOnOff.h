#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// A sound-making object with its own player: when it starts, the player takes the effects
// volume, or silence during power saving, and it is stopped while the store is open.
class esounOnOff : public engine::Behaviour<esounOnOff> {
 public:
  // The object's own player; the one on the object unless set.
  engine::Handle<engine::AudioSource> sound;

  void Awake() override;
  void Start() override;
  void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(sound); }
};

}  // namespace game
