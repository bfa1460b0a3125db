/*
 * Sets up one audio player when its object starts, from the power saving switch, the saved volume
 * and the store's state.
 */
#include "game/presentation/esounOnOff.h"

#include "engine/core/GameObject.h"
#include "game/flow/LiveRecord.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"

namespace game {

void esounOnOff::Awake() {
  if (!sound) sound = gameObject().GetComponent<engine::AudioSource>();
}

void esounOnOff::Start() {
  if (!sound) return;
  if (soundManger::instance && soundManger::instance->powerOn) {
    sound->SetVolume(0.0f);
  } else if (const SaveData* record = LiveRecord(world())) {
    // With neither power saving nor a record, the player keeps its own volume.
    sound->SetVolume(SavedVolume(*record, 1));
  }
  if (gameManger::instance && gameManger::instance->storeOnOff) sound->Stop();
}

}  // namespace game
