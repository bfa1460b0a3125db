#include "game/economy/Achieve.h"

#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/common/ItemKind.h"
#include "game/common/Saturate.h"
#include "game/common/Widgets.h"
#include "game/economy/uiManger.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

constexpr int kAutoAttackQuest = 5;
constexpr int kLastRepeatable = 4;
constexpr int kPayments = 5;

}  // namespace

void QuestProgressed() {
  if (uiManger::instance && uiManger::instance->achieve)
    uiManger::instance->achieve->AchieveCheck();
}

void Achieve::Start() {
  StartRoutine("WaitForTexts", WaitForTexts());
}

// The description is a text of the current language: wait until it is loaded.
engine::Routine Achieve::WaitForTexts() {
  while (!LocalizationManager::InstanceReady())
    co_await engine::WaitFrame{};
  AchieveCheck();
}

SaveData* Achieve::Record() const {
  if (!gameManger::instance || !gameManger::instance->saveInfo) return nullptr;
  return &gameManger::instance->saveInfo->data;
}

int Achieve::Day() const {
  return gameManger::instance ? gameManger::instance->Day : 1;
}

bool Achieve::Done(int kind) const {
  const SaveData* data = Record();
  return data && OwnedAt(data->AchieveDone, kind);
}

int Achieve::Kind() const {
  const SaveData* data = Record();
  return data && !data->nowAchieve.empty() ? data->nowAchieve[0] : 0;
}

int Achieve::Level() const {
  const SaveData* data = Record();
  return data && data->nowAchieve.size() > 1 ? data->nowAchieve[1] : -1;
}

int Achieve::Progress() const {
  const SaveData* data = Record();
  return data ? ValueAt(data->AchievePoint, Kind()) : 0;
}

int Achieve::Target() const {
  const int kind = Kind();
  const int level = Level();
  // A kind outside the catalogue or a negative level gives a target of 0, which Claimable refuses.
  if (kind < 0 || static_cast<std::size_t>(kind) >= achieveList->achieveList.size() || level < 0)
    return 0;
  return ValueAt(achieveList->achieveList[static_cast<std::size_t>(kind)].achievePoint, level);
}

bool Achieve::Claimable() const {
  return Level() >= 0 && Target() > 0 && Progress() >= Target();
}

// Kind 9 opens on day 5 and kind 13 on day 90; a kind outside the table gives 1.
int Achieve::DayGate(int kind) {
  // The day milestones open a little before their day; the later buffs with the days.
  constexpr int kGates[kQuestKinds] = {1,  1,  1,  1,  1,   1,   1, 1,  1,  5,
                                       10, 18, 40, 90, 480, 950, 1, 20, 50, 100};
  return kind >= 0 && kind < kQuestKinds ? kGates[kind] : 1;
}

int Achieve::QuestLevel(int kind, int day) {
  if (kind < 0 || kind > kLastRepeatable) return TopQuestLevel(kind);
  if (day <= 5) return 0;
  // The upper bound of Range is exclusive: levels 0 and 1 before day 50, 0 to 4 from then on.
  if (day < 50) return Rand().Range(0, 2);
  return Rand().Range(0, 5);
}

int Achieve::DrawKind(int day) {
  const int count = static_cast<int>(aListNum.size());
  if (temp.size() < aListNum.size()) temp.resize(aListNum.size(), 0);
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Swaps a random entry from the part not yet looked at into place i, so each pass tests a new
    // entry and the list keeps the same kinds.
    const auto j = static_cast<std::size_t>(Rand().Range(i, count));
    temp[at] = aListNum[j];
    aListNum[j] = aListNum[at];
    aListNum[at] = temp[at];
    int candidate = aListNum[at];
    // After kind 5 the candidate is kind 0, as nowAchieve still holds the last kind during a draw.
    if (Kind() == kAutoAttackQuest) candidate = 0;
    // On day 1, kind 5 goes before the candidate until it is done.
    if (day == 1 && !Done(kAutoAttackQuest)) return kAutoAttackQuest;
    if (Done(candidate)) continue;
    if (day < DayGate(candidate)) continue;
    return candidate;
  }
  // Every candidate is done or not yet open: a repeatable quest, so the slot never sticks.
  return 0;
}

void Achieve::AchieveCheck() {
  SaveData* data = Record();
  if (!data) return;
  // Missing entries are filled with -1, so an empty list reads as an empty slot.
  if (data->nowAchieve.size() < 2) data->nowAchieve.resize(2, -1);
  if (data->nowAchieve[1] == -1) {
    const int day = Day();
    const int kind = DrawKind(day);
    data->nowAchieve[0] = kind;
    data->nowAchieve[1] = QuestLevel(kind, day);
  }
  Show();
  RewardDoneCheck();
}

void Achieve::Show() {
  const int kind = Kind();
  widgets::SetText(desAText.get(), Localized(world(), "ac" + std::to_string(kind)));
  widgets::SetText(AchieveNum.get(), std::to_string(Progress()) + "/" + std::to_string(Target()));
  widgets::SetText(rewardNum.get(), "+" + std::to_string(Reward(Level())));
}

void Achieve::RewardDoneCheck() {
  if (rewardEffect) rewardEffect->SetActive(Claimable());
}

void Achieve::JemAddAchieveChange() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  SaveData* data = Record();
  if (!data) return;
  if (!Claimable()) {
    if (uiManger::instance) uiManger::instance->ThomasTextChange("thomas", "acnotyet");
    return;
  }
  const int kind = Kind();
  // The jewels are the record's at once, saved with the quest they pay for; the counter only
  // climbs to them. A claim during the climb climbs on from what the counter shows.
  const int shown = counting_ ? shownJewels_ : data->Jj();
  const int reward = Reward(Level());
  if (uiManger::instance) uiManger::instance->JamAdd(reward);
  if (dayRecorder::instance)
    dayRecorder::instance->Earned(earnSource::quest, currency::jewels, reward);
  shownJewels_ = shown;
  counting_ = true;
  StopRoutine("jemCount");
  StartRoutine("jemCount", jemCount());
  if (gameManger::instance) gameManger::instance->StageReward();
  if (kind >= 0 && static_cast<std::size_t>(kind) < data->AchievePoint.size())
    data->AchievePoint[static_cast<std::size_t>(kind)] = 0;
  data->nowAchieve[1] = -1;
  if (kind > kLastRepeatable && static_cast<std::size_t>(kind) < data->AchieveDone.size())
    data->AchieveDone[static_cast<std::size_t>(kind)] = true;
  if (jamAni) jamAni->SetActive(true);
  AchieveCheck();
  if (uiManger::instance) uiManger::instance->GameSave();
  // JamAdd showed the new balance; the climb starts from the old one.
  ShowJewels(shownJewels_);
}

void Achieve::ShowJewels(int jewels) {
  shownJewels_ = jewels;
  if (uiManger::instance) uiManger::instance->ShowJewels(jewels);
}

// Climbs the jewel counter to the balance in five steps. Each step aims at the balance of that
// moment, so jewels spent during the climb show as spent. It runs on this always-shown object,
// so closing the box right after a claim changes nothing.
engine::Routine Achieve::jemCount() {
  const int from = shownJewels_;
  co_await engine::WaitSeconds{0.3f};
  for (int i = 1; i <= kPayments; ++i) {
    if (i > 1) co_await engine::WaitSeconds{0.05f};
    const SaveData* data = Record();
    const std::int64_t to = data ? data->Jj() : from;
    ShowJewels(Saturate(from + (to - from) * i / kPayments));
    if (soundManger::instance) soundManger::instance->SoundEffect(2);
  }
  counting_ = false;
}

void Achieve::QuestBoxOnOff(bool t) {
  if (questBox) questBox->SetActive(t);
  // Only opening refreshes the quest; closing leaves it as it is.
  if (t) AchieveCheck();
  if (soundManger::instance) soundManger::instance->ButtonSound();
}

void Achieve::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(questBox);
  map.Remap(desAText);
  map.Remap(AchieveNum);
  map.Remap(rewardNum);
  map.Remap(rewardEffect);
  map.Remap(jamAni);
}

}  // namespace game
