/*
 * Plays numbered clips on three separate effect players, so a click, a level-up and a battle sound
 * do not cut each other. Requests go through PlayOn, which swaps the player's clip and starts it.
 * Volumes come from the save record at start and afterwards through the event hub's two volume
 * events. AddPlayers has to run, or the players be set otherwise, before anything is heard.
 */
#include "game/flow/soundManger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/LiveRecord.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"

namespace game {

namespace {

bool StoreOpen() {
  return gameManger::instance && gameManger::instance->storeOnOff;
}

}  // namespace

void soundManger::AddPlayers(const SoundIndex& clips, bool musicLoop) {
  efclip = clips.efclip;
  for (auto& player : efsound)
    player = &gameObject().AddComponent<engine::AudioSource>();
  auto& music = gameObject().AddComponent<engine::AudioSource>(clips.music, 1.0f, musicLoop);
  music.SetPlayOnAwake(!clips.music.empty());
  bgsSource = &music;
}

// A second copy destroys itself without touching instance, so the first one stays in use.
void soundManger::Awake() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
}

void soundManger::Start() {
  if (eventManger::instance) {
    eventManger& hub = *eventManger::instance;
    // Registered under this object as key, which is what OnDestroy removes them by.
    hub.bgSound.Add(this, [this](float v) { BgSoundV(v); });
    hub.sfxSound.Add(this, [this](float v) { SfxSound(v); });
  }
  if (const SaveData* record = LiveRecord(world())) {
    BgSoundV(SavedVolume(*record, 0));
    SfxSound(SavedVolume(*record, 1));
  }
}

// The hub may outlive a controller that a second copy replaced, so the handlers go with it.
void soundManger::OnDestroy() {
  if (!eventManger::instance) return;
  eventManger::instance->bgSound.Remove(this);
  eventManger::instance->sfxSound.Remove(this);
}

void soundManger::RemapReferences(const engine::ReferenceMap& map) {
  for (auto& player : efsound)
    map.Remap(player);
  map.Remap(bgsSource);
}

// An unknown clip number or a missing player is ignored, but the player index itself is not
// checked and must be 0 to 2.
void soundManger::PlayOn(std::size_t player, int num) {
  engine::AudioSource* source = efsound[player].get();
  if (!source || num < 0 || static_cast<std::size_t>(num) >= efclip.size()) return;
  source->SetClip(efclip[static_cast<std::size_t>(num)]);
  source->Play();
}

void soundManger::SoundEffect(int num) {
  // Stopping comes before the store check, so a request made with the store open still silences
  // the running battle sound.
  if (efsound[0]) efsound[0]->Stop();
  if (StoreOpen()) return;
  PlayOn(0, num);
}

void soundManger::SoundLevel(int num) {
  PlayOn(1, num);
}

void soundManger::ButtonSound() {
  PlayOn(2, 3);
}

void soundManger::StoreBoxOpen() {
  PlayOn(1, 7);
}

void soundManger::PlayerAttack() {
  if ((efsound[0] && efsound[0]->IsPlaying()) || StoreOpen()) return;
  PlayOn(0, 0);
}

void soundManger::BgSoundV(float volume) {
  if (bgsSource) bgsSource->SetVolume(volume);
}

void soundManger::SfxSound(float volume) {
  for (auto& player : efsound)
    if (player) player->SetVolume(volume);
}

void soundManger::SoundRestore() {
  powerOn = false;
  if (const SaveData* record = LiveRecord(world())) {
    BgSoundV(SavedVolume(*record, 0));
    SfxSound(SavedVolume(*record, 1));
  }
}

}  // namespace game
