#include "game/presentation/OptionSet.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/economy/uiManger.h"
#include "game/flow/LiveRecord.h"
#include "game/flow/eventManger.h"
#include "game/flow/soundManger.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void OptionSet::OnEnable() {
  SoundSet();
}

void OptionSet::Start() {
  if (Slider[0]) Slider[0]->onValueChanged.AddListener(*this, [this](float v) { SoundChanged(v); });
  if (Slider[1]) Slider[1]->onValueChanged.AddListener(*this, [this](float v) { SfxChanged(v); });
  if (powerToggle) {
    powerToggle->onValueChanged.AddListener(*this, [this](bool) {
      if (powerToggle) PowerOnOff(*powerToggle);
    });
  }
  if (engine::Button* cover = powerOnObj ? powerOnObj->GetComponent<engine::Button>() : nullptr) {
    cover->onClick.AddListener(*this, [this] {
      if (soundManger::instance) soundManger::instance->SoundRestore();
      Show(powerOnObj, false);
    });
  }
  SoundSet();
}

void OptionSet::RemapReferences(const engine::ReferenceMap& map) {
  for (auto& slider : Slider)
    map.Remap(slider);
  for (auto& look : powerObj)
    map.Remap(look);
  map.Remap(powerOnObj);
  map.Remap(optionPannel);
  map.Remap(powerToggle);
}

void OptionSet::SoundSet() {
  const SaveData* record = LiveRecord(world());
  if (!record) return;
  for (std::size_t i = 0; i < Slider.size(); ++i)
    if (Slider[i]) Slider[i]->SetValue(SavedVolume(*record, i));
}

void OptionSet::SoundChanged(float value) {
  if (SaveData* record = LiveRecord(world())) SaveVolume(*record, 0, value);
  if (eventManger::instance) eventManger::instance->BgSound(value);
}

void OptionSet::SfxChanged(float value) {
  if (SaveData* record = LiveRecord(world())) SaveVolume(*record, 1, value);
  if (eventManger::instance) eventManger::instance->SfxSound(value);
}

void OptionSet::PowerOnOff(engine::Toggle& t) {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  if (t.isOn()) {
    Show(powerObj[0], true);
    Show(powerObj[1], false);
    StartRoutine("PowerOn", PowerOn(&t));
  } else {
    Show(powerObj[0], false);
    Show(powerObj[1], true);
  }
}

// The saved volumes stay as they were, so SoundRestore brings them back.
engine::Routine OptionSet::PowerOn(engine::Handle<engine::Toggle> t) {
  co_await engine::WaitSeconds{0.5f};
  if (soundManger::instance) soundManger::instance->powerOn = true;
  Show(powerOnObj, true);
  Show(powerObj[0], false);
  Show(powerObj[1], true);
  if (eventManger::instance) {
    eventManger::instance->BgSound(0.0f);
    eventManger::instance->SfxSound(0.0f);
  }
  if (t) t->SetIsOn(false);
  Show(optionPannel, false);
  // The panel closes here without its close button: its layer must close too, or the back key
  // would think a panel still open and never offer the exit banner again.
  if (uiManger::instance) uiManger::instance->PannelOFFFlag();
}

}  // namespace game
