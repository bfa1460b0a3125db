#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/platform/PlayerFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/persistence/SaveData.h"

namespace game {

// The options panel: the music and effects volume sliders, whose values live in the save record,
// the power-saving switch that mutes everything and covers the screen, and the save's export and
// import (the same as the command line's --export-save and --import-save).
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
  engine::Handle<engine::Button> exportButton;
  engine::Handle<engine::Button> importButton;
  // Asks before an import replaces the progress: "Window/Local" and "Window/Imported" show the
  // two, importYes takes the imported one and importNo keeps this one.
  engine::Handle<engine::GameObject> importPanel;
  engine::Handle<engine::Button> importYes;
  engine::Handle<engine::Button> importNo;

  // What the last export or import since the scene loaded told the player (a language key), the
  // file it used, and why it was refused.
  struct Transfer {
    std::string notice;
    std::string where;
    std::string problem;
  };

  void OnEnable() override;
  void Start() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  // Shows the saved volumes on the sliders.
  void SoundSet();
  void SoundChanged(float value);
  void SfxChanged(float value);
  void PowerOnOff(engine::Toggle& t);

  // Hands the player the save record's JSON text: a file in the platform's player folder on the
  // desktop, a download in a page.
  void ExportSave();
  // Takes a save from the player (the export's file, or the page's upload), checks it and asks
  // before it replaces the progress.
  void ImportSave();
  void ImportTaken(const engine::player_file::Taken& taken);
  void ConfirmImport();
  void CancelImport();

  const Transfer& lastTransfer() const { return last_; }
  bool importAsked() const { return pendingImport_.has_value(); }

 private:
  engine::Routine PowerOn(engine::Handle<engine::Toggle> t);
  // Tells the player `key`'s text, with `detail` on a line of its own when given.
  void Tell(const std::string& key, const std::string& detail);

  std::optional<SaveData> pendingImport_;  // checked, waiting for the player's answer
  std::string pendingFrom_;
  Transfer last_;
};

}  // namespace game
