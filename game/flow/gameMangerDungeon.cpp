// The dungeon side of the game controller: clovers and their daily refill, entering and leaving
// the gold and rune dungeons, the result of a run and its doubling.
#include <algorithm>
#include <cmath>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/GameTime.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/common/DateText.h"
#include "game/common/Saturate.h"
#include "game/common/Widgets.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/localization/Texts.h"
#include "game/monsters/castle.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/SaveSystem.h"

namespace game {

namespace {

// A run costs 5 clovers, so a full stock of 50 pays for ten runs.
constexpr int kEntryCost = 5;
constexpr int kRefill = 50;
constexpr double kRefillHour = 9.0;

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void SetPressable(const engine::Handle<engine::GameObject>& object, bool on) {
  if (!object) return;
  if (auto* button = object->GetComponent<engine::Button>()) button->SetInteractable(on);
}

// Stops the replay a normal game over may still have pending: a dungeon's own game start must
// be the only one.
void StopPendingReplay() {
  if (!uiManger::instance) return;
  uiManger::instance->StopRoutine("_GameOver");
  uiManger::instance->StopRoutine("AuotOn");
}

}  // namespace

// Five percent of the day number, rounded up: day 1 gives 0.05 and so 1 rune, day 30 gives 1.5 and
// so 2.
int gameManger::RuneDayBonus(int day) {
  return static_cast<int>(std::ceil(static_cast<float>(day) * 0.05f));
}

// The 50 in the text is a literal separate from kRefill, so the two must change together. A stock
// above the refill shows as it is, for example "63 / 50".
void gameManger::ShowClover() {
  widgets::SetText(clover.get(), std::to_string(saveInfo->data.Js()) + " / 50");
}

void gameManger::DuengonSet() {
  duengonGold = 0.0;
  duengonRune = 0;
  SaveData& record = saveInfo->data;
  // Entry 98 works as a one-time mark: 1 becomes 2 as the clovers are set, so later calls pass by.
  // Unlike the daily refill this assigns the count outright, so a stock above 50 would drop to 50.
  if (record.level.size() > 98 && record.level[98] == 1) {
    record.level[98] = 2;
    record.Js() = kRefill;
  }
  ShowClover();
}

// Gives the refill its first anchor, today's 09:00 even when that hour is still to come.
// CloverRefill does nothing while the text is "null", and an anchor already written is kept.
void gameManger::CloverCheck() {
  std::string& anchor = saveInfo->data.timeStr[1];
  if (anchor != "null") return;
  anchor = DateText::Write(world().platform().clock().Today().AddHours(kRefillHour));
}

void gameManger::Update() {
  CloverRefill();
}

// Runs every frame, so the refill also arrives while the game stays open past the hour. The anchor
// jumps to today's 09:00 instead of advancing day by day, so missed days pay once: anchored on
// Monday and opened on Thursday at 10:00, it moves to Thursday 09:00 and tops up a single time.
void gameManger::CloverRefill() {
  SaveData& record = saveInfo->data;
  if (record.timeStr.size() < 2 || record.timeStr[1] == "null") return;
  const engine::WallClock& clock = world().platform().clock();
  const engine::LocalDateTime todayAtNine = clock.Today().AddHours(kRefillHour);
  const auto anchor = DateText::Read(record.timeStr[1]);
  if (!anchor) {
    // Neither a crash nor a free refill: the anchor starts again at today's 09:00.
    world().log().Write("clovers: unreadable refill time \"" + record.timeStr[1] +
                        "\", counted from today 09:00");
    record.timeStr[1] = DateText::Write(todayAtNine);
    return;
  }
  if (todayAtNine < *anchor) {
    // Written under a clock that ran ahead: counted from today's 09:00, no refill for it.
    world().log().Write("clovers: refill time \"" + record.timeStr[1] +
                        "\" lies ahead, counted from today 09:00");
    record.timeStr[1] = DateText::Write(todayAtNine);
    return;
  }
  // After a refill earlier than 09:00 the new anchor lies ahead of the clock; the negative
  // difference ends here too, so the next frame does not pay again.
  if ((clock.Now() - *anchor).Days() <= 0) return;
  record.timeStr[1] = DateText::Write(todayAtNine);
  // The refill tops up; clovers picked up beyond it stay.
  record.Js() = std::max(record.Js(), kRefill);
  ShowClover();
}

void gameManger::DuenGonStart(int num) {
  SaveData& record = saveInfo->data;
  // Exactly 5 clovers are enough and leave 0; with 4 or fewer nothing has been changed yet when
  // the call returns.
  if (record.Js() <= kEntryCost - 1) {
    if (uiManger::instance) uiManger::instance->StoreTextChange("dclover");
    return;
  }
  // The icon stays locked until _DuenGonOff has finished, so a second press cannot charge another
  // entry during the run.
  SetPressable(duengonIcon, false);
  record.Js() -= kEntryCost;
  ShowClover();
  if (num != 0) {
    duengonRune = 0;
    // The stage type is set before the castle and the game-over call below, so whatever they run
    // already reads the dungeon's type.
    _stageType = stageType::rune;
  } else {
    duengonGold = 0.0;
    _stageType = stageType::gold;
  }
  // Both flags belong to one run. Left over from the last one, they would make new gold or runes
  // pay twice as they come in.
  duengonResultShown_ = false;
  duengonDoubled_ = false;
  StopPendingReplay();
  if (_castle) _castle->DuengonON();
  eventManger::instance->GameOver();
  Show(duengonResult, false);
  Show(duengonBanner, false);
  StartRoutine("DuenGonChange", DuenGonChange());
  Show(duengonLoading, true);
}

// Turns the sky sprites back to white: the first three of skyOrigin, every child of the third, and
// the children of the second except the one matching the third's last. With four children on top,
// indices 0 to 3 are reset there and 0 to 2 in the middle.
void gameManger::BgOrigin() {
  auto white = [](engine::SpriteRenderer* sprite) {
    if (sprite) sprite->color = engine::Color::White();
  };
  for (std::size_t i = 0; i < skyOrigin.size() && i < 3; ++i)
    white(skyOrigin[i].get());
  if (skyOrigin.size() < 3 || !skyOrigin[1] || !skyOrigin[2]) return;
  engine::GameObject& top = skyOrigin[2]->gameObject();
  engine::GameObject& middle = skyOrigin[1]->gameObject();
  for (std::size_t i = 0; i < top.ChildCount(); ++i)
    white(top.Child(i).GetComponent<engine::SpriteRenderer>());
  // The counts are unsigned, so subtracting 1 from an empty parent would wrap to a huge number.
  const std::size_t below = top.ChildCount() > 0 ? top.ChildCount() - 1 : 0;
  for (std::size_t i = 0; i < below && i < middle.ChildCount(); ++i)
    white(middle.Child(i).GetComponent<engine::SpriteRenderer>());
}

// Swaps the backgrounds while the loading panel covers them, and keeps it up 0.2 s longer so that
// the start of the game happens behind it.
engine::Routine gameManger::DuenGonChange() {
  co_await engine::WaitSeconds{1.0f};
  BgOrigin();
  for (const auto& bg : nomalBG)
    Show(bg, false);
  for (const auto& bg : duengonBG)
    Show(bg, true);
  eventManger::instance->GameStart();
  co_await engine::WaitSeconds{0.2f};
  Show(duengonLoading, false);
}

engine::Routine gameManger::DeungonResult() {
  co_await engine::WaitSeconds{1.0f};
  SaveData& record = saveInfo->data;
  // Only the day bonus is credited here, and only if the game is running. On day 30 a tally of 7
  // runes becomes 9, while the balance grows by 2.
  if (_stageType == stageType::rune && gameStart) {
    const int bonus = RuneDayBonus(Day);
    duengonRune = SaturatedAdd(duengonRune, bonus);
    record.Jr() = SaturatedAdd(record.Jr(), bonus);
    if (uiManger* ui = uiManger::instance.get()) {
      widgets::SetText(ui->Totaljr.get(),
                       engine::FormatNumber(record.Jr(), "N0", Language(world())));
      ui->DuengonCoinAdd();
    }
  }
  // What the run paid is in the record: a quit from the result panel keeps it.
  if (_stageType != stageType::nomal) SaveSystem::SaveGame(world(), record);
  // From here on, gold or runes that arrive late redraw the panel through DuengonGoldAdd and
  // DuengonRuneAdd.
  duengonResultShown_ = true;
  ShowDuengonResult();
  widgets::SetText(resultNote.get(), Localized(world(), "dadsremove"));
}

void gameManger::ShowDuengonResult() {
  const std::string culture = Language(world());
  if (_stageType == stageType::gold) {
    widgets::SetText(resultText.get(), engine::FormatNumber(duengonGold, "N0", culture) +
                                           Localized(world(), "duengongold"));
  } else if (_stageType == stageType::rune) {
    widgets::SetText(resultText.get(),
                     engine::FormatNumber(duengonRune, "N0", culture) +
                         Localized(world(), duengonRune == 1 ? "duengonrune1" : "duengonrune"));
  }
}

// Before the doubling only the tally grows, since DoubleReward pays all of it later. Gold arriving
// after the doubling has missed that payment, so its second share is credited here: with 100
// doubled and 20 more arriving, the tally is 120 and the extra pay is 100 + 20.
void gameManger::DuengonGoldAdd(double num) {
  duengonGold += num;
  if (duengonDoubled_ && uiManger::instance) {
    uiManger& ui = *uiManger::instance;
    ui.totalCoin += num;
    ui.CoinSave();
  }
  if (duengonResultShown_) ShowDuengonResult();
}

// Follows the same rule as DuengonGoldAdd, with RelicBuy crediting the second share of late runes.
void gameManger::DuengonRuneAdd(int num) {
  duengonRune = SaturatedAdd(duengonRune, num);
  if (duengonDoubled_ && uiManger::instance) uiManger::instance->RelicBuy(num);
  if (duengonResultShown_) ShowDuengonResult();
}

// The doubling is credited and saved at once; the counters then climb to the balance.
void gameManger::DoubleReward() {
  // Cleared so that the next finished video is handled as a buff or box again by AdsBannerView.
  duengonAds = false;
  duengonDoubled_ = true;
  SaveData& record = saveInfo->data;
  uiManger* ui = uiManger::instance.get();
  if (_stageType == stageType::rune) {
    if (duengonRune > 0) Show(runeAni, true);
    const float from = static_cast<float>(record.Jr());
    record.Jr() = SaturatedAdd(record.Jr(), duengonRune);
    if (ui) ui->DuengonCoinAdd();
    StartRoutine("RuneCount", RuneCount(from));
  } else if (_stageType == stageType::gold) {
    if (duengonGold > 0.0) Show(goldAni, true);
    // The old balance must be read before the credit, because the count-up starts from it. With an
    // empty tally nothing climbs, but the run is still left afterwards.
    const double from = record.Jc();
    record.Jc() += duengonGold;
    if (ui) ui->DuengonCoinAdd();
    StartRoutine("CoinCount", CoinCount(from));
  }
  SaveSystem::SaveGame(world(), record);
  StartRoutine("_AdsDuenGonOff", _AdsDuenGonOff());
}

// The count-up only shows the balance rising toward the record's balance of each moment, so
// that what is spent meanwhile shows as spent.
engine::Routine gameManger::CoinCount(double from) {
  co_await engine::WaitSeconds{0.5f};
  uiManger* ui = uiManger::instance.get();
  const std::string culture = Language(world());
  const SaveData& record = saveInfo->data;
  // Twice the gap per second closes it in about half a second: from 1000 to 1400 the rate is 800 a
  // second. It is taken after the pause, so spending during the pause is already included.
  const double rate = (record.Jc() - from) * 2.0;
  double current = from;
  // The balance is read anew each round: spending below the shown value ends the loop, and the min
  // keeps the last step from overshooting.
  while (current < record.Jc()) {
    current += rate * Time().DeltaTime();
    if (ui)
      widgets::SetText(
          ui->Totalcoin.get(),
          engine::FormatNumber(std::trunc(std::min(current, record.Jc())), "N0", culture));
    co_await engine::WaitSeconds{0.01f};
    if (soundManger::instance) soundManger::instance->SoundEffect(2);
  }
  if (ui) widgets::SetText(ui->Totalcoin.get(), engine::FormatNumber(record.Jc(), "N0", culture));
}

engine::Routine gameManger::RuneCount(float from) {
  co_await engine::WaitSeconds{0.5f};
  uiManger* ui = uiManger::instance.get();
  const std::string culture = Language(world());
  const SaveData& record = saveInfo->data;
  const float rate = (static_cast<float>(record.Jr()) - from) * 2.0f;
  float current = from;
  while (current < static_cast<float>(record.Jr())) {
    current += rate * Time().DeltaTime();
    if (ui)
      widgets::SetText(
          ui->Totaljr.get(),
          engine::FormatNumber(std::trunc(std::min(current, static_cast<float>(record.Jr()))), "N0",
                               culture));
    co_await engine::WaitSeconds{0.01f};
    if (soundManger::instance) soundManger::instance->SoundEffect(2);
  }
  // Written from the record itself, because a float cannot hold every large whole number exactly.
  if (ui) widgets::SetText(ui->Totaljr.get(), engine::FormatNumber(record.Jr(), "N0", culture));
}

// The 1.5 s leave room for the count-up's 0.5 s pause and its climb. It is a named routine so that
// DuenGonOff can cancel it.
engine::Routine gameManger::_AdsDuenGonOff() {
  co_await engine::WaitSeconds{1.5f};
  DuenGonOff();
}

void gameManger::DuenGonOff() {
  // Leaving by hand while the doubling waits must not leave a second time.
  StopRoutine("_AdsDuenGonOff");
  // Back to normal before the game-over call, so that timer's ReStart accepts the next cleared
  // stage again.
  _stageType = stageType::nomal;
  if (_castle) _castle->DuengonON();
  eventManger::instance->GameOver();
  Show(duengonResult, false);
  if (uiManger::instance) uiManger::instance->PannelOFFFlag01();
  StartRoutine("_DuenGonOff", _DuenGonOff());
  Show(duengonLoading, true);
}

engine::Routine gameManger::_DuenGonOff() {
  co_await engine::WaitSeconds{1.0f};
  for (const auto& bg : nomalBG)
    Show(bg, true);
  for (const auto& bg : duengonBG)
    Show(bg, false);
  // Stopped again here, since a replay may have been queued during the second of waiting.
  StopPendingReplay();
  eventManger::instance->GameStart();
  co_await engine::WaitSeconds{0.2f};
  Show(duengonLoading, false);
  // Unlocked last, so no new run can begin while this change is still under way.
  SetPressable(duengonIcon, true);
}

}  // namespace game
