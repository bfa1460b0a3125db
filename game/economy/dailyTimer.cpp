/*
 * Runs one calendar slot against the save record, where DailyNum() is the number of the last
 * claimed slot. Update polls the clock for the slot right after it and leaves the answer in
 * gameManger's dayReceive, a flag the slots share. A press on the toggle reads that flag and ends
 * in DailyAdd or Refuse. A claim advances DailyNum(), which hands the polling over to the
 * following slot.
 */
#include "game/economy/dailyTimer.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Toggle.h"
#include "game/common/DateText.h"
#include "game/common/Widgets.h"
#include "game/economy/DailyCalendar.h"
#include "game/economy/uiManger.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/localization/TextBubble.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

SaveData& dailyTimer::Record() const {
  return world().FindObjectOfType<CurrentInfo>()->data;
}

void dailyTimer::Awake() {
  if (gameManger::instance) gameManger::instance->dayReceive = false;
  if (switchOff) {
    // The listener holds a handle rather than a bare this, so a toggle that outlives the slot
    // calls nothing.
    engine::Handle<dailyTimer> alive(this);
    switchOff->onValueChanged.AddListener([alive](bool on) {
      if (alive) alive->DailyButton(on);
    });
  }
}

void dailyTimer::OnEnable() {
  SaveData& data = Record();
  widgets::SetText(dailyText.get(),
                   DailyCalendar::Label(Localized(world(), "dailynum"), dailyNum, data.langCode));
  if (data.DailyNum() >= dailyNum && switchOff) {
    // Non-interactable first: the handler then sees a claimed slot and keeps it on quietly.
    switchOff->SetInteractable(false);
    // This notifies DailyButton(true), where a claimed slot is not the next one and, being
    // non-interactable, is not refused either.
    switchOff->SetIsOn(true);
  }
}

void dailyTimer::Update() {
  SaveData& data = Record();
  // With DailyNum() at 3, slot 4 does the polling; the others leave the shared flag alone.
  const bool next = dailyNum == data.DailyNum() + 1;
  if (next) UpdateTimer();
  if (!openMark) return;
  const bool never = data.timeStr.empty() || data.timeStr[0] == "null";
  // Before the first claim there is no date to measure from, so slot 1 is lit without dayReceive.
  openMark->SetActive(never ? dailyNum == 1 : next && gameManger::instance->dayReceive);
}

void dailyTimer::UpdateTimer() {
  const auto days = DailyCalendar::ElapsedDays(Record(), world().platform().clock().Now());
  // Returning here keeps the flag as it was instead of clearing it.
  if (!days || *days < 0) return;  // nothing claimed yet, or the clock was set back
  gameManger::instance->dayReceive = *days > 0;
}

void dailyTimer::DailyButton(bool t) {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  if (!t) return;
  SaveData& data = Record();
  if (data.timeStr.empty() || data.timeStr[0] == "null") {
    if (dailyNum == 1) {
      DailyAdd(t);
    } else {
      Refuse();
    }
    return;
  }
  if (dailyNum == data.DailyNum() + 1 && gameManger::instance->dayReceive) {
    DailyAdd(t);
  } else if (!switchOff || switchOff->interactable) {
    Refuse();
  }
}

void dailyTimer::Refuse() {
  // Switching off without notifying keeps DailyButton(false) from playing the button sound a
  // second time.
  if (switchOff) switchOff->SetIsOnWithoutNotify(false);
  StoreTextChange("dailynot");
}

void dailyTimer::DailyAdd(bool) {
  SaveData& data = Record();
  // Guarantees that element 0 exists before it is read and overwritten below.
  if (data.timeStr.empty()) data.timeStr.push_back("null");
  const auto now = world().platform().clock().Now();
  // The new anchor is worked out from the old one, which is why both are handled in one statement.
  data.timeStr[0] = DateText::Write(DailyCalendar::NextAnchor(data.timeStr[0], now));
  data.DailyNum() += 1;
  // One claim per new day: a second press before the next check finds the slot shut.
  gameManger::instance->dayReceive = false;
  const DailyCalendar::Reward reward = DailyCalendar::RewardOf(dailyNum);
  if (uiManger* ui = uiManger::instance.get()) {
    if (reward.jewels > 0) ui->JamBuy(reward.jewels);
    if (reward.runes > 0) ui->RelicBuy(reward.runes);
    if (dayRecorder* days = dayRecorder::instance.get()) {
      days->Earned(earnSource::daily, currency::jewels, reward.jewels);
      days->Earned(earnSource::daily, currency::runes, reward.runes);
    }
    if (ui->dailyObj[1]) ui->dailyObj[1]->SetActive(false);
  }
  StoreTextChange("dailyadd");
  if (switchOff) switchOff->SetInteractable(false);
}

void dailyTimer::StoreTextChange(const std::string& key) {
  if (uiManger* ui = uiManger::instance.get())
    ShowTextBubble(*this, ui->storeText.get(), "StoreTextOff", 2.0f, key);
}

}  // namespace game
