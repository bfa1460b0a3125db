/*
 * Runs the options panel: volume sliders, the power-saving switch, and the save's export and
 * import. Slider changes go both to the live record and to the event hub that applies them. An
 * import takes two steps: ImportTaken checks the file and parks the record in `pendingImport_`,
 * then ConfirmImport hands it on or CancelImport drops it. `last_` collects the outcome of the
 * latest transfer along the way.
 */
#include "game/presentation/OptionSet.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/services/FileTime.h"
#include "engine/ui/Button.h"
#include "game/common/Widgets.h"
#include "game/economy/uiManger.h"
#include "game/flow/LiveRecord.h"
#include "game/flow/eventManger.h"
#include "game/flow/soundManger.h"
#include "game/localization/TextBubble.h"
#include "game/localization/Texts.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/SaveTransfer.h"
#include "game/services/gpgManger.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A notice long enough to read a path in.
constexpr float kTransferNoticeSeconds = 5.0f;

}  // namespace

void OptionSet::OnEnable() {
  SoundSet();
}

void OptionSet::Start() {
  if (Slider[0]) Slider[0]->onValueChanged.AddListener(*this, [this](float v) { SoundChanged(v); });
  if (Slider[1]) Slider[1]->onValueChanged.AddListener(*this, [this](float v) { SfxChanged(v); });
  if (powerToggle) {
    // The listener ignores the value it is passed, since PowerOnOff reads the toggle's state
    // itself.
    powerToggle->onValueChanged.AddListener(*this, [this](bool) {
      if (powerToggle) PowerOnOff(*powerToggle);
    });
  }
  // The way out of power saving: this press undoes what PowerOn set up, bringing the sound back
  // and hiding the cover.
  if (engine::Button* cover = powerOnObj ? powerOnObj->GetComponent<engine::Button>() : nullptr) {
    cover->onClick.AddListener(*this, [this] {
      if (soundManger::instance) soundManger::instance->SoundRestore();
      Show(powerOnObj, false);
    });
  }
  // The button callbacks hold this handle instead of a bare `this`, and test it before each call,
  // so a press after the panel is destroyed does nothing.
  engine::Handle<OptionSet> alive(this);
  const std::pair<engine::Handle<engine::Button>*, void (OptionSet::*)()> presses[] = {
      {&exportButton, &OptionSet::ExportSave},
      {&importButton, &OptionSet::ImportSave},
      {&importYes, &OptionSet::ConfirmImport},
      {&importNo, &OptionSet::CancelImport}};
  // Each row pairs a button field with the method it runs; a button left unset is skipped, so a
  // scene may lack some of them.
  for (const auto& [button, press] : presses) {
    if (!*button) continue;
    (*button)->AddListener([alive, press = press] {
      if (alive) (alive.get()->*press)();
    });
  }
  SoundSet();
}

// Each handle field of the class has to pass through the map here; one added to the header needs a
// line here as well.
void OptionSet::RemapReferences(const engine::ReferenceMap& map) {
  for (auto& slider : Slider)
    map.Remap(slider);
  for (auto& look : powerObj)
    map.Remap(look);
  map.Remap(powerOnObj);
  map.Remap(optionPannel);
  map.Remap(powerToggle);
  map.Remap(exportButton);
  map.Remap(importButton);
  map.Remap(importPanel);
  map.Remap(importYes);
  map.Remap(importNo);
}

void OptionSet::SoundSet() {
  const SaveData* record = LiveRecord(world());
  // Without a live record the sliders keep whatever they show.
  if (!record) return;
  for (std::size_t i = 0; i < Slider.size(); ++i)
    if (Slider[i]) Slider[i]->SetValue(SavedVolume(*record, i));
}

void OptionSet::SoundChanged(float value) {
  // Index 0 is the music volume, as in `Slider`. Only the record in memory changes here, no file
  // is written, and the hub gets the value even when there is no record.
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

void OptionSet::Tell(const std::string& key, const std::string& detail) {
  // Recorded before the early return, so lastTransfer() reports the outcome even where no notice
  // can be shown.
  last_.notice = key;
  uiManger* ui = uiManger::instance.get();
  if (!ui || !ui->storeText) return;
  // Shown as the interface manager's notice, which outlives this panel's closing.
  ShowTextBubble(*ui, ui->storeText.get(), "StoreTextOff", kTransferNoticeSeconds, key);
  // Must follow ShowTextBubble, which is given the key alone: the two-line text, such as the
  // "exportdone" wording above the path, has to be the last one set.
  if (!detail.empty())
    widgets::SetText(ui->storeText->Find("Image/Text"), Localized(world(), key) + "\n" + detail);
}

void OptionSet::ExportSave() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  const SaveData* record = LiveRecord(world());
  if (!record) return;
  const engine::player_file::Offered offered = engine::player_file::Offer(
      world().platform().PlayerFolder(), kSaveExportName, ExportText(*record));
  // Clears the previous notice and stores the new place and error; Tell then fills in the notice
  // on either path.
  last_ = {"", offered.where, offered.error};
  if (!offered.ok) {
    world().log().Write("Save not exported to " + offered.where + ": " + offered.error);
    Tell("exportfail", offered.where);
    return;
  }
  world().log().Write("Save exported to " + offered.where);
  Tell(offered.download ? "exportdownloaded" : "exportdone", offered.where);
}

void OptionSet::ImportSave() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  // The answer comes through a callback, and the panel may be gone by then, hence the handle.
  engine::Handle<OptionSet> alive(this);
  engine::player_file::Take(world().platform().PlayerFolder(), kSaveExportName,
                            SaveSystem::kMaxFileBytes,
                            [alive](const engine::player_file::Taken& taken) {
                              if (alive) alive->ImportTaken(taken);
                            });
}

void OptionSet::ImportTaken(const engine::player_file::Taken& taken) {
  ImportCheck check = CheckImport(taken.read, world());
  last_ = {"", taken.where, check.problem};
  if (!check.record) {
    world().log().Write("Save not imported from " + taken.where + ": " + check.problem);
    // A file that is not there is told with where it was looked for.
    Tell(RefusalKey(check.refusal),
         check.refusal == ImportCheck::Refusal::kMissing ? taken.where : "");
    return;
  }
  // With no panel to ask on, the import stops here and nothing is parked, so progress is never
  // replaced unasked.
  if (!importPanel) return;
  pendingImport_ = std::move(check.record);
  pendingFrom_ = taken.where;
  importPanel->SetActive(true);
  const SaveData* record = LiveRecord(world());
  // The time is that of the save file on disk, while the progress shown beside it comes from the
  // live record, which may be ahead of that file.
  const std::string localWhen = engine::FileTimeText(SaveSystem::SavePath(world().platform()));
  if (record)
    widgets::SetText(
        importPanel->Find("Window/Local"),
        ProgressSummary(world(), *record, Localized(world(), "cloudlocal"), localWhen));
  // A page's browser tells when the chosen file was changed; a desktop file tells it itself.
  const std::string importedWhen =
      taken.modified ? engine::LocalTimeText(static_cast<std::time_t>(*taken.modified))
                     : engine::FileTimeText(pendingFrom_);
  // Reads `pendingImport_` because `check.record` has been moved from by now.
  widgets::SetText(
      importPanel->Find("Window/Imported"),
      ProgressSummary(world(), *pendingImport_, Localized(world(), "importfile"), importedWhen));
}

void OptionSet::ConfirmImport() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  Show(importPanel, false);
  if (!pendingImport_) return;
  const SaveData record = std::move(*pendingImport_);
  // Emptied before the import runs, so a second press finds nothing pending and returns above.
  pendingImport_.reset();
  if (!gpgManger::instance || !gpgManger::instance->ImportProgress(record, pendingFrom_)) {
    last_.problem = "the save file could not be written";
    Tell("importfail", "");
    return;
  }
  // Success only records the notice, without calling Tell; `where` still holds the file named by
  // ImportTaken.
  last_.notice = "importdone";
}

void OptionSet::CancelImport() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  // `pendingFrom_` may stay behind: it is read only together with a pending record and set anew
  // with each one.
  pendingImport_.reset();
  Show(importPanel, false);
}

// The saved volumes stay as they were, so SoundRestore brings them back.
engine::Routine OptionSet::PowerOn(engine::Handle<engine::Toggle> t) {
  // The switch shows its "on" look for this half second before the cover appears.
  co_await engine::WaitSeconds{0.5f};
  if (soundManger::instance) soundManger::instance->powerOn = true;
  Show(powerOnObj, true);
  Show(powerObj[0], false);
  Show(powerObj[1], true);
  if (eventManger::instance) {
    // Sent straight to the hub: going through SoundChanged and SfxChanged would store 0 as the
    // player's volume.
    eventManger::instance->BgSound(0.0f);
    eventManger::instance->SfxSound(0.0f);
  }
  // The toggle is held by handle because it may be destroyed during the wait. Switching it off
  // leaves the panel ready to be used again next time.
  if (t) t->SetIsOn(false);
  Show(optionPannel, false);
  // The panel closes here without its close button: its layer must close too, or the back key
  // would think a panel still open and never offer the exit banner again.
  if (uiManger::instance) uiManger::instance->PannelOFFFlag();
}

}  // namespace game
