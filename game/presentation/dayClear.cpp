/*
 * Opens the won-day notice when the hub reports a stage clear on a normal day, keeps its gold
 * figure current while it is up, and closes it from a timed routine. The parts share clearedDay_:
 * StageClear sets it, Update refreshes the gold only while it is not negative, and NoticeOff or
 * GameStart puts it back to -1.
 */
#include "game/presentation/dayClear.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "game/common/Widgets.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/localization/Texts.h"

namespace game {

namespace {

bool NormalDay() {
  return gameManger::instance && gameManger::instance->_stageType == stageType::nomal;
}

}  // namespace

// The notice's object stays shown and hides its children, so that it keeps hearing the hub.
void dayClear::Start() {
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.stageClear.Add(this, [this](const std::string& m) { StageClear(m); });
  // A lost game closes the notice the same way a new start does.
  hub.gameOver.Add(this, [this](const std::string& m) { GameStart(m); });
  GameStart("");
}

void dayClear::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(title);
  map.Remap(gold);
}

void dayClear::GameStart(const std::string&) {
  clearedDay_ = -1;
  StopRoutine("NoticeOff");
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
    gameObject().Child(i).SetActive(false);
}

void dayClear::StageClear(const std::string&) {
  if (!NormalDay()) return;
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
    gameObject().Child(i).SetActive(true);
  widgets::SetText(title.get(),
                   gameManger::instance->DayBannerText() + " " + Localized(world(), "dayclear"));
  clearedDay_ = gameManger::instance->Day;
  // No floored payment of zero or more equals -1, so the next call writes the text even for a day
  // that paid 0.
  shownGold_ = -1.0;
  ShowGold();
  // A timer left from an earlier notice would hide this one before its own time is up.
  StopRoutine("NoticeOff");
  StartRoutine("NoticeOff", NoticeOff());
}

void dayClear::Update() {
  if (clearedDay_ >= 0) ShowGold();
}

void dayClear::ShowGold() {
  if (!gameManger::instance) return;
  // Whole gold is compared, so a rise from 12.2 to 12.9 leaves the text alone.
  const double paid = std::floor(gameManger::instance->DayGold(clearedDay_));
  if (paid == shownGold_) return;
  shownGold_ = paid;
  widgets::SetText(gold.get(), "+" + engine::FormatNumber(paid, "N0", Language(world())));
}

engine::Routine dayClear::NoticeOff() {
  co_await engine::WaitSeconds{kShown};
  clearedDay_ = -1;
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
    gameObject().Child(i).SetActive(false);
}

}  // namespace game
