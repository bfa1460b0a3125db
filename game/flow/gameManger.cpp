/*
 * Runs the day cycle and keeps the equipped items and their bonuses in step with the save record.
 * Start subscribes to the event hub, loads the record's choices and works out the bonuses, then
 * the castle's health from them. From there events drive it: a game start resets the day's gold
 * and shows the banner, a clear moves the day on and grants milestones, and equip events show the
 * chosen item and store its name. The day change and the banner run as routines that wait half a
 * second, so code called directly from a clear still sees the day just cleared.
 */
#include "game/flow/gameManger.h"

#include <cstdint>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/common/Saturate.h"
#include "game/common/Widgets.h"
#include "game/defenders/pet.h"
#include "game/economy/Achieve.h"
#include "game/economy/ItemStats.h"
#include "game/flow/eventManger.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/gpgManger.h"

namespace game {

namespace {

struct Milestone {
  int day;
  int achievement;
};
// Kept in rising order of day, because StageReward stops at the first day not yet reached. An
// entry's position is also the number passed to UnlockMilestone, so inserting one shifts those
// after it.
constexpr Milestone kMilestones[] = {{5, 8},   {10, 9},   {15, 10},  {20, 11},
                                     {50, 12}, {100, 13}, {500, 14}, {1000, 15}};

}  // namespace

void gameManger::Awake() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  if (world().HasPlatform()) world().platform().SetScreenSleep(false);
}

void gameManger::Start() {
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.stageClear.Add(this, [this](const std::string& m) { StageClear(m); });
  hub.soldierOnOff.Add(this, [this](const std::string& m) { SoldierOnOff(m); });
  hub.petOnOff.Add(this, [this](const std::string& m) { PetOnOff(m); });
  hub.acceOnOff.Add(this, [this](const std::string& m) { AcceOnOff(m); });

  // The record must be at hand before the equip calls below, which write to it.
  saveInfo = gameObject().GetComponent<CurrentInfo>();
  SaveData& record = saveInfo->data;
  soldierName = record.soldierName;
  petGroundName = record.petDownName;
  petSkyName = record.petUpName;
  acceName = record.accesName;

  // The text "null" stands for nothing equipped.
  if (soldierName != "null") SoldierOnOff(soldierName);
  if (petGroundName != "null") PetOnOff(petGroundName);
  if (petSkyName != "null") PetOnOff(petSkyName);
  if (acceName != "null") record.accesName = acceName;

  skillAuto = record.buffToggle[3];
  AutoSkillStart();
  BindBuffToggles();

  VarlanCostumeCheck();
  EquipStatCheck();
  DuengonSet();
  // The castle reads its health when it starts, before any day: it must not start empty.
  CastleHealth();
}

// Shows the one child with this name and hides the others. A name that matches no child hides them
// all and leaves the stored name unchanged.
void gameManger::SoldierOnOff(const std::string& name) {
  if (!soldierObj) return;
  for (std::size_t i = 0; i < soldierObj->ChildCount(); ++i) {
    engine::GameObject& child = soldierObj->Child(i);
    const bool match = child.name() == name;
    child.SetActive(match);
    if (match) {
      soldierName = name;
      saveInfo->data.soldierName = name;
    }
  }
}

void gameManger::PetOnOff(const std::string& name) {
  // The fourth letter of a pet's name tells the group: 'g' for ground pets.
  const bool ground = name.size() > 3 && name[3] == 'g';
  engine::GameObject* group = ground ? petGroundObj.get() : petSkyObj.get();
  (ground ? petGroundName : petSkyName) = name;
  // Runs after the name is set, since it looks the strength up by that name, and before the early
  // return, so the bonuses follow even in a scene without the pet group.
  EquipStatCheck();
  if (!group) return;
  for (std::size_t i = 0; i < group->ChildCount(); ++i) {
    engine::GameObject& child = group->Child(i);
    const bool match = child.name() == name;
    child.SetActive(match);
    if (!match) continue;
    (ground ? saveInfo->data.petDownName : saveInfo->data.petUpName) = name;
    // The shown pet has read its level; its strength and kind feed the bonuses.
    if (pet* shown = child.GetComponent<pet>()) {
      shown->EffectNum();
      (ground ? petDamage : petSkyDamage) = shown->petDamage;
      (ground ? equiPetType : equiPetSkyType) = std::string(PetTypeName(shown->petType));
    }
  }
}

void gameManger::AcceOnOff(const std::string& name) {
  // The name goes in first because EquipStatCheck looks the bonus up by it. The castle's health
  // takes in the new bonus only when CastleHealth next runs.
  acceName = name;
  saveInfo->data.accesName = name;
  EquipStatCheck();
}

void gameManger::EquipStatCheck() {
  const SaveData& record = saveInfo->data;
  const AcceBonus acce = AcceBonusOf(world(), record, acceName);
  acceDamage = acce.damage;
  acceAddDamage = acce.add;
  petDamage = PetStrengthOf(world(), record, petGroundName);
  petSkyDamage = PetStrengthOf(world(), record, petSkyName);
}

// Gives each bought costume a bonus by its place: 0 for the first, 5 for the second, 10 for the
// rest. Costumes not bought keep the value they had, 0 from the start.
void gameManger::VarlanCostumeCheck() {
  const SaveData& record = saveInfo->data;
  auto bonus = [](std::size_t i) { return i == 0 ? 0.0f : i == 1 ? 5.0f : 10.0f; };
  for (std::size_t i = 0; i < varlanCosDamage.size(); ++i) {
    if (i < record.varlanCostumeBuy.size() && record.varlanCostumeBuy[i])
      varlanCosDamage[i] = bonus(i);
  }
  for (std::size_t i = 0; i < thomasCosDamage.size(); ++i) {
    if (i < record.thomasCostumeBuy.size() && record.thomasCostumeBuy[i])
      thomasCosDamage[i] = bonus(i);
  }
}

void gameManger::CastleHealth() {
  const SaveData& record = saveInfo->data;
  const float level2 = static_cast<float>(record.level[2]);
  const float relic5 = static_cast<float>(record.relicsLevel[5]);
  // Level 10 gives 1000; relic level 20 adds 10%, making 1100; an accessory bonus of 10 with
  // nothing in acceAddDamage makes 1210. The accessory values must be current, so EquipStatCheck
  // comes first.
  castleHealth = (level2 * 100.0f) * (1.0f + relic5 * 0.5f / 100.0f) *
                 (1.0f + acceDamage / 100.0f) * (1.0f + acceAddDamage / 100.0f);
}

// Goes through every milestone up to the current day, so one passed earlier but not marked done is
// granted too. On day 12 those of days 5 and 10 are considered and the loop ends at 15.
void gameManger::StageReward() {
  if (Day < 5) return;
  SaveData& record = saveInfo->data;
  for (const Milestone& m : kMilestones) {
    if (m.day > Day) break;
    if (record.AchieveDone[m.achievement]) continue;
    record.AchievePoint[m.achievement] = 1;
    if (gpgManger::instance)
      gpgManger::instance->UnlockMilestone(static_cast<int>(&m - kMilestones));
  }
  QuestProgressed();
}

// Day can move on without a game start, so the first coin of another day restarts the sum. Gold of
// 30 and 20 on day 7 makes DayGold(7) 50; after a coin on day 8 it is 0.
void gameManger::KillGold(double gold) {
  if (dayGoldDay_ != Day) {
    dayGoldDay_ = Day;
    dayGold_ = 0.0;
  }
  dayGold_ += gold;
}

void gameManger::GameStart(const std::string&) {
  dayGoldDay_ = Day;
  dayGold_ = 0.0;
  CastleHealth();
  StartRoutine("DayOff", DayOff());
}

void gameManger::StageClear(const std::string&) {
  if (_stageType != stageType::nomal) {
    StartDeungonResult();
    return;
  }
  // Clearing the record's own day advances and saves it; clearing an earlier day only moves the
  // running day on.
  const int frontier = saveInfo->data.Day();
  if (Day == frontier) {
    StartRoutine("DayNext", DayNext(true));
  } else if (Day < frontier) {
    StartRoutine("DayNext", DayNext(false));
  }
  // Both routines wait 0.5 s and DayOff reads Day after its wait, so the banner names the new day
  // only if DayNext has resumed first. Keep this start after the other.
  StartRoutine("DayOff", DayOff());
  StageReward();
}

std::string gameManger::DayBannerText() const {
  if (_stageType == stageType::gold) return Localized(world(), "gduengon");
  if (_stageType == stageType::rune) return Localized(world(), "rduengon");
  return DayLabel(Localized(world(), "daycheck"), Day, saveInfo->data.langCode);
}

engine::Routine gameManger::DayOff() {
  co_await engine::WaitSeconds{0.5f};
  if (dayObj) {
    dayObj->SetActive(true);
    widgets::SetText(dayObj->Find("Text") ? dayObj->Find("Text") : dayObj.get(), DayBannerText());
  }
}

engine::Routine gameManger::DayNext(bool check) {
  co_await engine::WaitSeconds{0.5f};
  Day = SaturatedAdd(Day, 1);
  if (!check) co_return;
  SaveData& record = saveInfo->data;
  record.Day() = Day;
  // Follows the day only while it is less than 1000 ahead: with 40 stored, day 41 is taken and day
  // 1040 is not. The sum is made in 64 bits so that a large stored value cannot overflow.
  if (record.Day() < std::int64_t{record.level[99]} + 1000) record.level[99] = record.Day();
  SaveSystem::SaveGame(world(), record);
}

}  // namespace game
