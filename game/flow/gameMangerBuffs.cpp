// The buff and box side of the game controller: the eight toggles' handlers, the confirmation
// panel and the grant that a watched video or an opened box pays.
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Toggle.h"
#include "game/common/DateText.h"
#include "game/common/Saturate.h"
#include "game/common/Widgets.h"
#include "game/economy/Achieve.h"
#include "game/economy/uiManger.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/gameManger.h"
#include "game/flow/skilltimer.h"
#include "game/flow/soundManger.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

// The confirmation panel's text key of each buff index.
constexpr const char* kBannerKeys[8] = {"adsgold",    "adsattack", "adsrune", "adsauto",
                                        "adssoldier", "adspet",    "adsacce", "adsjam"};

void ButtonSound() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
}

}  // namespace

// Needs each timer's switchOff to be wired already, since a slot without one gets no handler.
void gameManger::BindBuffToggles() {
  uiManger* ui = uiManger::instance.get();
  // Decided once, before the loop: the first entry added would already make the list non-empty and
  // cut the hand-over short.
  const bool handOver = ui && ui->buffToggle.empty();
  for (std::size_t i = 0; i < skilltimer.size(); ++i) {
    engine::Toggle* t = skilltimer[i] ? skilltimer[i]->switchOff.get() : nullptr;
    if (t) BindBuffToggle(static_cast<int>(i), *t);
    // A missing toggle is handed over as an empty entry, so that a position in the list stays
    // equal to the buff index.
    if (handOver) ui->buffToggle.emplace_back(t);
  }
}

// The listener holds handles instead of the raw pointers and checks both, so a change that arrives
// after either object is gone does nothing. It ignores the bool it receives, because the handlers
// read the state from the toggle.
void gameManger::BindBuffToggle(int index, engine::Toggle& t) {
  engine::Handle<gameManger> self(this);
  engine::Handle<engine::Toggle> toggle(&t);
  using Handler = void (gameManger::*)(engine::Toggle&);
  // Ordered by buff index, so the order must match the skilltimer slots. The index is not checked
  // here and must lie in 0 to 7.
  static constexpr Handler kHandlers[8] = {&gameManger::GoldBuff,    &gameManger::AttackBuff,
                                           &gameManger::RuneBuff,    &gameManger::SkillAuto,
                                           &gameManger::SoldierBuff, &gameManger::PetBuff,
                                           &gameManger::AcceBuff,    &gameManger::JamBuff};
  const Handler handler = kHandlers[index];
  t.onValueChanged.AddListener([self, toggle, handler](bool) {
    if (self && toggle) ((*self).*handler)(*toggle);
  });
}

// A slot without a timer reads as 0.0, which the handlers take as "no time left", so its toggle
// cannot stay on.
double gameManger::TimerTime(int i) const {
  return skilltimer[i] ? skilltimer[i]->time : 0.0;
}

void gameManger::OpenAdsBanner(int i, engine::Toggle& t) {
  adsNum = i;
  toggleNow = &t;
  // A panel of layer 1 over whatever is open: its own mark sets that layer's flag as it shows.
  if (adsBanner) {
    adsBanner->SetActive(true);
    if (adsBanner->ChildCount() > 2)
      widgets::SetText(&adsBanner->Child(2), Localized(world(), kBannerKeys[i]));
  }
}

void gameManger::GrantToggle(int i, engine::Toggle& t, AskForVideo ask) {
  ButtonSound();
  SaveData& record = saveInfo->data;
  if (!t.isOn()) {
    record.buffToggle[i] = false;
    t.SetInteractable(true);
    return;
  }
  if (!record.buffToggle[i]) {
    (this->*ask)(i, t);
  } else {
    t.SetInteractable(false);
  }
  if (TimerTime(i) == 0.0) t.SetIsOn(false);
}

// A buff asks through the banner, which tells what the video grants.
void gameManger::BuffToggle(int i, engine::Toggle& t) {
  GrantToggle(i, t, &gameManger::OpenAdsBanner);
}

// Unlike BuffToggle this never locks the toggle, and switching off leaves buffToggle[3] set. The
// player can therefore pause auto skill and resume it without the panel until skilltimer clears
// the flag.
void gameManger::SkillAuto(engine::Toggle& t) {
  ButtonSound();
  bool on = false;
  if (t.isOn()) {
    if (!saveInfo->data.buffToggle[3]) OpenAdsBanner(3, t);
    if (TimerTime(3) == 0.0) {
      t.SetIsOn(false);
      // Leaves before skillAuto is written, so a request with no time left does not start auto
      // skill.
      return;
    }
    on = true;
  }
  skillAuto = on;
  AutoSkillStart();
}

void gameManger::AutoSkillStart() {
  if (skillAutoButton[0]) skillAutoButton[0]->SetActive(skillAuto);
  if (skillAutoButton[1]) skillAutoButton[1]->SetActive(!skillAuto);
}

// A box shows the video straight away, a moment after the press.
void gameManger::BoxToggle(int i, engine::Toggle& t) {
  GrantToggle(i, t, &gameManger::ShowBoxVideo);
}

void gameManger::ShowBoxVideo(int i, engine::Toggle& t) {
  adsNum = i;
  toggleNow = &t;
  StartRoutine("_AdsBannerView", _AdsBannerView());
}

// The short wait lets BoxToggle finish first. Its last step may switch the toggle off, which would
// otherwise undo the grant.
engine::Routine gameManger::_AdsBannerView() {
  co_await engine::WaitSeconds{0.1f};
  AdsBannerView();
}

void gameManger::AdsBannerView() {
  if (duengonAds) {
    DoubleReward();
    return;
  }
  const int i = adsNum;
  SaveData& record = saveInfo->data;
  if (game::skilltimer* t = skilltimer[i].get(); t && t->time == 0.0) {
    t->time = t->settime;
    if (t->timeObj) t->timeObj->SetActive(true);
    // Stored for buffs too: a buff that is on must still be on after a restart.
    record.timerNum[i] = t->settime;
    if (i > 3) {
      record.timeStr[i] = DateText::Write(world().platform().clock().Now());
      GiveBox(i);
    }
  }
  record.buffToggle[i] = true;
  if (toggleNow) toggleNow->SetIsOn(true);
  AdsAchieve(i);
  if (adsBanner) adsBanner->SetActive(false);
  // The banner is closed; the back key asks to leave again unless a panel is still open under
  // it (the quest box) or one the grant opened (a box's draw result).
  if (uiManger::instance) uiManger::instance->PannelOFFFlag();
}

// The first three boxes are free single draws (price 0), the last 50 jewels.
void gameManger::GiveBox(int i) {
  uiManger* ui = uiManger::instance.get();
  if (!ui) return;
  switch (i) {
    case 4:
      ui->SoldierRandom1(0);
      break;
    case 5:
      ui->PetRandom1(0);
      break;
    case 6:
      ui->AcceRandom1(0);
      break;
    case 7:
      ui->JamBuy(50);
      if (dayRecorder::instance)
        dayRecorder::instance->Earned(earnSource::boxes, currency::jewels, 50);
      break;
    default:
      break;
  }
}

void gameManger::AdsAchieve(int num) {
  int achievement = -1;
  switch (num) {
    case 0:
      achievement = 17;
      break;
    case 1:
      achievement = 18;
      break;
    case 2:
      achievement = 19;
      break;
    case 3:
      achievement = 16;
      break;
    default:
      return;
  }
  SaveData& record = saveInfo->data;
  const auto at = static_cast<std::size_t>(achievement);
  if (at >= record.AchieveDone.size() || at >= record.AchievePoint.size()) return;
  if (record.AchieveDone[at]) return;
  record.AchievePoint[at] = SaturatedAdd(record.AchievePoint[at], 1);
  if (uiManger::instance && uiManger::instance->achieve)
    uiManger::instance->achieve->AchieveCheck();
}

void gameManger::AdsBannerOff() {
  if (adsBanner) adsBanner->SetActive(false);
  if (uiManger::instance) uiManger::instance->PannelOFFFlag();
  ButtonSound();
  if (!toggleNow) return;
  toggleNow->SetInteractable(true);
  // A toggle switched on again over a buff that is not in force must not stay on.
  if (!saveInfo->data.buffToggle[adsNum]) toggleNow->SetIsOn(false);
}

}  // namespace game
