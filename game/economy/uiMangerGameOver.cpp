// The game-over and replay side of the interface controller: the panel with its restart
// choices, auto replay, the story hints with the first-day tutorial, the saved switches and the
// back key with the exit banner.
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Toggle.h"
#include "game/common/Widgets.h"
#include "game/common/panelLayers.h"
#include "game/common/tuto.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/skilltimer.h"
#include "game/flow/soundManger.h"
#include "game/flow/timer.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

bool Shown(const engine::Handle<engine::GameObject>& object) {
  return object && object->activeSelf();
}

void ButtonSound() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
}

// The story told at the start of a day, or "" on days without one.
std::string StoryKey(int day) {
  switch (day) {
    case 1:
      return "story1";
    case 5:
      return "story2";
    case 9:
      return "story3";
    case 50:
      return "story4";
    case 100:
      return "story5";
    default:
      return "";
  }
}

}  // namespace

// ---- Day start ----

void uiManger::GameStart(const std::string&) {
  world().time().SetTimeScale(1.0f);
  StartRoutine("GameOverFalse", GameOverFalse());
  GameSave();
  if (gameManger::instance->Day <= 100) StartRoutine("StoryTextOff", StoryTextOff());
}

void uiManger::StoryOnOff(const std::string&) {
  if (gameManger::instance->Day <= 100) StartRoutine("StoryTextOff", StoryTextOff());
}

engine::Routine uiManger::GameOverFalse() {
  co_await engine::WaitSeconds{0.03f};
  Show(gameOver, false);
}

engine::Routine uiManger::StoryTextOff() {
  SaveData& data = record();
  if (gameManger::instance->Day == 1 && data.tutoNum == 0) {
    data.tutoNum = 1;
    // The finger shows where to tap: once where it rests, then at each of its two targets.
    auto pointAt = [this](std::size_t i) {
      if (!tutoFinger || !tutoObj[i]) return;
      const engine::Vec2 p = tutoObj[i]->transform().Position();
      tutoFinger->transform().SetPosition({p.x + 0.2f, p.y + 0.4f});
    };
    co_await engine::WaitSeconds{2.0f};
    Show(tutoFinger, true);
    co_await engine::WaitSeconds{2.0f};
    // The demonstration is over: from here on the player taps where the finger points.
    if (tutoFinger)
      if (auto* finger = tutoFinger->GetComponent<tuto>()) finger->attackCheck = true;
    Show(tutoFinger, false);
    pointAt(0);
    co_await engine::WaitSeconds{2.0f};
    Show(tutoFinger, true);
    co_await engine::WaitSeconds{2.0f};
    Show(tutoFinger, false);
    pointAt(1);
    co_await engine::WaitSeconds{2.0f};
    Show(tutoFinger, true);
    co_await engine::WaitSeconds{2.0f};
    Show(tutoFinger, false);
  }
  co_await engine::WaitSeconds{5.0f};
  const std::string story = StoryKey(gameManger::instance->Day);
  if (story.empty()) co_return;
  co_await _StoryTextOff(story);
}

engine::Routine uiManger::_StoryTextOff(std::string storyKey) {
  if (!storyText) co_return;
  storyText->SetActive(true);
  widgets::SetText(storyText->Find("Image/Text"), Localized(world(), storyKey));
  co_await engine::WaitSeconds{5.0f};
  Show(storyText, false);
}

// ---- Game over ----

void uiManger::GameOver(const std::string&) {
  gameManger& gm = *gameManger::instance;
  if (gm._stageType == stageType::nomal) {
    StartRoutine("_GameOver", _GameOver());
    GameSave();
    return;
  }
  GameSave();
  // A castle fallen in a dungeon ends the run: its result, then its panel.
  if (Shown(gm.duengonBG[0])) {
    gm.StartDeungonResult();
    StartRoutine("_DeungonResult", _DeungonResult());
  }
}

engine::Routine uiManger::_DeungonResult() {
  co_await engine::WaitSeconds{1.0f};
  timer::ShowDungeonResult();
}

engine::Routine uiManger::_GameOver() {
  co_await engine::WaitSeconds{0.5f};
  AutoReplayStart();
  co_await engine::WaitSeconds{2.0f};
  if (record().autoReplay) LastRestart();
}

void uiManger::ShowKey() {
  const gameManger& gm = *gameManger::instance;
  Show(key, gm.Day <= 2 || gm.Day != record().Day());
}

void uiManger::AutoReplayStart() {
  Show(gameOver, true);
  const bool automatic = record().autoReplay;
  Show(replayButton[0], automatic);
  Show(replayButton[1], !automatic);
  Show(replayButton[2], !automatic);
  if (!automatic) ShowKey();
}

void uiManger::AutoReplay(bool t) {
  ButtonSound();
  if (!Shown(gameOver)) return;
  if (t) {
    record().autoReplay = true;
    Show(replayButton[0], true);
    Show(replayButton[1], false);
    Show(replayButton[2], false);
    StopRoutine("_GameOver");
    StartRoutine("AuotOn", AuotOn());
  } else {
    StopRoutine("_GameOver");
    StopRoutine("AuotOn");
    record().autoReplay = false;
    ShowKey();
    Show(replayButton[0], false);
    Show(replayButton[1], true);
    Show(replayButton[2], true);
  }
}

engine::Routine uiManger::AuotOn() {
  co_await engine::WaitSeconds{1.0f};
  gameManger::instance->Day = record().Day();
  eventManger::instance->GameStart();
}

void uiManger::LastRestart() {
  gameManger::instance->Day = record().Day();
  eventManger::instance->GameStart();
}

// The lock is only laid out with the panel, so two presses before it is shown again would go
// back four days: the press checks the lock's conditions itself too.
void uiManger::Day2Restart() {
  const gameManger& gm = *gameManger::instance;
  if (Shown(key) || gm.Day <= 2 || gm.Day != record().Day()) return;
  gameManger::instance->Day -= 2;
  eventManger::instance->GameStart();
}

// ---- Saved switches ----

void uiManger::AutoToggle() {
  const SaveData& data = record();
  if (autoAttack) autoAttack->SetIsOn(data.autoCheck);
  if (autoReplay) autoReplay->SetIsOn(data.autoReplay);
  const gameManger& gm = *gameManger::instance;
  for (std::size_t i = 0; i < buffToggle.size() && i < data.buffToggle.size(); ++i) {
    if (!buffToggle[i]) continue;
    buffToggle[i]->SetIsOn(data.buffToggle[i]);
    const skilltimer* t = i < gm.skilltimer.size() ? gm.skilltimer[i].get() : nullptr;
    if (!t || !t->timeObj) continue;
    // At start a box that is on shows its time left; a buff that is on keeps its display hidden.
    if (data.buffToggle[i]) {
      t->timeObj->SetActive(i > 3);
    } else if (t->buffType || t->boxType) {
      t->timeObj->SetActive(false);
    }
  }
}

// ---- Panels, tabs, back key and exit banner ----

void uiManger::SolTPannelOn(engine::GameObject& pannel) {
  pannel.SetActive(true);
  if (pannel.ChildCount() == 0) return;
  if (auto* toggle = pannel.Child(0).GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
}

void uiManger::SolTPannelOff(engine::GameObject& pannel) {
  pannel.SetActive(false);
}

bool& uiManger::PannelFlag(int layer) {
  return layer == 2 ? pannelOnflag02 : layer == 1 ? pannelOnflag01 : pannelOnflag;
}

void uiManger::PannelONFlag(int layer) {
  PannelFlag(layer) = true;
}

void uiManger::PannelOFFFlag(int layer, const engine::GameObject* closing) {
  PannelFlag(layer) = panelLayers::Open(world(), layer, closing);
}

void uiManger::PannelFlagsFromScreen() {
  for (int layer = 0; layer < 3; ++layer)
    PannelFlag(layer) = panelLayers::Open(world(), layer);
}

// The key answers what the screen shows: the flags are read again first, so none left behind
// by a panel that closed some other way can make the key do nothing or ask to leave over a
// panel.
void uiManger::Update() {
  const auto* input = world().GetSystem<engine::Input>();
  backLayer_ = -1;
  if (!input || !input->BackPressed()) return;
  PannelFlagsFromScreen();
  backLayer_ = pannelOnflag02 ? 2 : pannelOnflag01 ? 1 : pannelOnflag ? 0 : -1;
  if (backLayer_ >= 0) return;
  exitOnOff = !Shown(exitBanner);
  Show(exitBanner, exitOnOff);
}

void uiManger::ExitBannerOff() {
  Show(exitBanner, false);
  exitOnOff = false;
}

void uiManger::ExitGame() {
  if (world().HasPlatform()) world().platform().Quit();
}

}  // namespace game
