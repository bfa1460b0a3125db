#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace game {

// The options panel: the music and effects volume sliders, whose values live in the save record,
// and the power-saving switch that mutes everything and covers the screen.
class OptionSet : public engine::Behaviour<OptionSet> {
 public:
  // 0 music volume, 1 effects volume.
  std::array<engine::Handle<engine::Slider>, 2> Slider;
  // The power-saving switch's two looks: 0 on, 1 off.
  std::array<engine::Handle<engine::GameObject>, 2> powerObj;
  // The cover shown while power saving is on; a press on its button ends power saving.
  engine::Handle<engine::GameObject> powerOnObj;
  engine::Handle<engine::GameObject> optionPannel;
  // The power-saving switch, whose every change runs PowerOnOff.
  engine::Handle<engine::Toggle> powerToggle;

  void OnEnable() override;
  void Start() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  // Shows the saved volumes on the sliders.
  void SoundSet();
  void SoundChanged(float value);
  void SfxChanged(float value);
  void PowerOnOff(engine::Toggle& t);

 private:
  engine::Routine PowerOn(engine::Handle<engine::Toggle> t);
};

}  // namespace game
