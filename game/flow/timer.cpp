/*
 * Runs the countdown of a day or dungeon run and ends it when the bar reaches 0. Each start
 * refills the clock from gameManger's myTimer, and Update then drains it while the game is
 * running. The stageClear flag lets the end fire once per countdown. A cleared normal day restarts
 * the clock at once, while a dungeon run waits for the next game start and opens its result panel.
 */
#include "game/flow/timer.h"

#include <cmath>

#include "engine/core/GameTime.h"
#include "engine/ui/Button.h"
#include "game/common/Widgets.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/monsters/spawnManger.h"

namespace game {

void timer::Start() {
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.stageClear.Add(this, [this](const std::string& m) { ReStart(m); });
  // Before the first day the bar stands full: a bar at 0 would end a day that never began.
  myTimer = gameManger::instance->myTimer;
  barMax_ = myTimer;
  widgets::SetBarRange(timerBar.get(), barMax_);
  SetBar(myTimer);
}

void timer::GameStart(const std::string&) {
  TimeSet();
  stageClear = false;
}

void timer::ReStart(const std::string&) {
  if (gameManger::instance->_stageType != stageType::nomal) return;
  TimeSet();
  stageClear = false;
}

void timer::TimeSet() {
  if (spawnManger::instance) spawnManger::instance->spawnOff = false;
  myTimer = gameManger::instance->myTimer;
  barMax_ = myTimer;
  widgets::SetBarRange(timerBar.get(), barMax_);
  SetBar(myTimer);
}

void timer::SetBar(float value) {
  barValue_ = value < 0.0f ? 0.0f : (value > barMax_ ? barMax_ : value);
  widgets::SetBarValue(timerBar.get(), barValue_);
}

void timer::StageClear() {
  eventManger::instance->StageClear();
}

void timer::Timer() {
  myTimer -= Time().DeltaTime();
  // Whole seconds only: at 0.9 s left the bar already shows 0, and the next Update ends the stage.
  _myTimer = static_cast<int>(std::trunc(myTimer));
  SetBar(static_cast<float>(_myTimer));
}

void timer::Update() {
  gameManger& gm = *gameManger::instance;
  if (barValue_ == 0.0f && !stageClear) {
    // Set before the event, because ReStart answers it by clearing the flag for the next day;
    // setting it afterwards would block that day's end.
    stageClear = true;
    eventManger::instance->StageClear();
    if (gm._stageType != stageType::nomal) StartRoutine("DeungonResult", DeungonResult());
  }
  if (gm.gameStart) Timer();
  // Spawning stops once the bar shows 9 or less, and TimeSet allows it again.
  if (barValue_ < 10.0f && spawnManger::instance) spawnManger::instance->spawnOff = true;
}

// A run's result panel opens 1 s after its clock ran out.
engine::Routine timer::DeungonResult() {
  co_await engine::WaitSeconds{1.0f};
  ShowDungeonResult();
}

void timer::ShowDungeonResult() {
  gameManger& gm = *gameManger::instance;
  if (gm.duengonResult) gm.duengonResult->SetActive(true);
  if (uiManger::instance) uiManger::instance->PannelONFlag01();
  if (gm.duengonButton) gm.duengonButton->SetInteractable(true);
}

}  // namespace game
