// The level-ups of the interface controller: the seven gold upgrades, soldier levels, pet and
// accessory levels paid with their duplicates, and the six relics paid with runes.
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "game/common/Saturate.h"
#include "game/economy/Achieve.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/monsters/castle.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

// The cap binds just the kinds that CapSlot gives a slot; the other gold upgrades, soldiers, pets,
// accessories and relics go past it. _Upgrade returns the same number as the text "1000", so the
// two have to change together.
constexpr int kMaxLevel = 1000;

// The slot of a capped upgrade in coinHide and maxLev, or -1 for the uncapped kinds.
int CapSlot(int num) {
  switch (num) {
    case 3:
      return 0;
    case 4:
      return 1;
    case 6:
      return 2;
    default:
      return -1;
  }
}

template <class List>
bool InRange(const List& list, int num) {
  // The sign is tested first because the cast would turn a negative number into a huge index. An
  // empty list refuses every number.
  return num >= 0 && static_cast<std::size_t>(num) < list.size();
}

uiManger::LevelPrice Pair(int level, int price) {
  return {std::to_string(level), std::to_string(price)};
}

void ShortOf(uiManger& ui, const std::string& message) {
  ui.ThomasTextChange("thomas", message);
  if (soundManger::instance) soundManger::instance->ButtonSound();
}

void LevelSound() {
  if (soundManger::instance) soundManger::instance->SoundLevel(6);
}

// The shown child `num` of a group of the game controller (a soldier or a pet), or nullptr.
engine::GameObject* ShownMember(const engine::Handle<engine::GameObject>& group, int num) {
  if (!group || num < 0 || static_cast<std::size_t>(num) >= group->ChildCount()) return nullptr;
  engine::GameObject& member = group->Child(static_cast<std::size_t>(num));
  // A member that is active itself but sits under a hidden parent counts as not shown, so no
  // effect is played where nothing is visible.
  return member.activeInHierarchy() ? &member : nullptr;
}

}  // namespace

void uiManger::ShowMax(int num) {
  const int slot = CapSlot(num);
  if (slot < 0) return;
  if (coinHide[static_cast<std::size_t>(slot)])
    coinHide[static_cast<std::size_t>(slot)]->SetActive(false);
  if (maxLev[static_cast<std::size_t>(slot)])
    maxLev[static_cast<std::size_t>(slot)]->SetActive(true);
}

// Brings the top-level display in line with the saved level without buying anything. For kinds
// without a cap ShowMax returns at once, so any number may be passed.
void uiManger::maxLevCheck(int num) {
  if (InRange(record().level, num) && record().level[static_cast<std::size_t>(num)] >= kMaxLevel)
    ShowMax(num);
}

// Buys one level and returns the level and price to display. A number outside the saved lists
// gives an empty pair, a capped kind at the top gives the fixed texts without paying, and a
// refused payment gives the unchanged values, so the caller can tell these apart by the result
// alone.
uiManger::LevelPrice uiManger::_Upgrade(int num, engine::Vec2 pos) {
  SaveData& data = record();
  if (!InRange(data.level, num) || !InRange(data.levelCost, num)) return {};
  const auto i = static_cast<std::size_t>(num);
  const bool capped = CapSlot(num) >= 0;
  if (capped && data.level[i] >= kMaxLevel) {
    ShowMax(num);
    return {"1000", "Lv Max"};
  }
  // The last level shows as the top already; it is still bought below.
  if (capped && data.level[i] == kMaxLevel - 1) ShowMax(num);
  if (PayGold(data.levelCost[i])) {
    data.level[i] = SaturatedAdd(data.level[i], 1);
    // The price follows from the level just reached, so the level has to be raised first: going
    // from 4 to 5 makes the next price 5 times CostNum.
    data.levelCost[i] = SaturatedProduct(data.level[i], CostNum);
    eventManger::instance->LevelUp(num, pos);
    UpgradeReward(2);
    // Stopping the waiting routine first makes quick purchases share one message: each restarts
    // the half second, and the last kind bought decides the text.
    StopRoutine("LevelUpText");
    StartRoutine("LevelUpText", LevelUpText(num));
  } else {
    ShortOf(*this, "negold");
  }
  return Pair(data.level[i], data.levelCost[i]);
}

// Only kinds 0 and 1 have a line to say; for the others the routine waits and ends silently.
engine::Routine uiManger::LevelUpText(int num) {
  co_await engine::WaitSeconds{0.5f};
  if (num == 0) eventManger::instance->ThomasTextChange("varlan", "leveltext");
  if (num == 1) eventManger::instance->ThomasTextChange("thomas", "leveltext");
}

uiManger::LevelPrice uiManger::SoldierUpgrade(int num, engine::Vec2 pos) {
  SaveData& data = record();
  if (!InRange(data.soldierLevel, num) || !InRange(data.soldierLevelCost, num)) return {};
  const auto i = static_cast<std::size_t>(num);
  if (PayGold(data.soldierLevelCost[i])) {
    data.soldierLevel[i] = SaturatedAdd(data.soldierLevel[i], 1);
    data.soldierLevelCost[i] = SaturatedProduct(data.soldierLevel[i], CostNum);
    UpgradeReward(3);
    // The effect plays twice when the soldier is on the field, once on the soldier and once at the
    // given position; otherwise only the latter.
    if (engine::GameObject* soldier = ShownMember(gameManger::instance->soldierObj, num))
      PlayLevelEffect(soldier->transform().Position());
    PlayLevelEffect(pos);
    LevelSound();
    eventManger::instance->SoldierArrow("check");
  } else {
    ShortOf(*this, "negold");
  }
  return Pair(data.soldierLevel[i], data.soldierLevelCost[i]);
}

// Trades duplicates for a level, or returns false with all three lists untouched. It indexes
// without checking, so callers must first test num against each list. With cost 5, level 1, 5
// needed and 7 held, 2 stay held, the level becomes 2 and the next one needs 10.
bool uiManger::MergeLevel(std::vector<int>& held, std::vector<int>& needed, std::vector<int>& level,
                          int num, int cost) {
  const auto i = static_cast<std::size_t>(num);
  if (held[i] < needed[i]) return false;
  // Negating in 64 bits cannot overflow, whatever int is stored. The subtraction must come before
  // needed is overwritten below, or the new, higher amount would be taken.
  held[i] = SaturatedAdd(held[i], -std::int64_t{needed[i]});
  level[i] = SaturatedAdd(level[i], 1);
  needed[i] = SaturatedProduct(cost, level[i]);
  return true;
}

// The amount charged now is the stored petDown_LevelCost; the cost argument only sets the one
// after it, as cost times the new level.
uiManger::LevelPrice uiManger::PetGUpgrade(int num, engine::Vec2 pos, int cost) {
  SaveData& data = record();
  if (!InRange(data.petDown_Merge, num) || !InRange(data.petDown_LevelCost, num) ||
      !InRange(data.petDown_Level, num))
    return {};
  if (MergeLevel(data.petDown_Merge, data.petDown_LevelCost, data.petDown_Level, num, cost)) {
    gameManger::instance->EquipStatCheck();
    if (engine::GameObject* pet = ShownMember(gameManger::instance->petGroundObj, num))
      PlayLevelEffect(pet->transform().Position());
    PlayLevelEffect(pos);
    LevelSound();
    eventManger::instance->PetGroundArrow("check");
  } else {
    ShortOf(*this, "petsoul");
  }
  const auto i = static_cast<std::size_t>(num);
  return Pair(data.petDown_Level[i], data.petDown_LevelCost[i]);
}

// Takes the same steps as PetGUpgrade on the petUp_ lists, so a change to the rules of one usually
// belongs in the other.
uiManger::LevelPrice uiManger::PetSUpgrade(int num, engine::Vec2 pos, int cost) {
  SaveData& data = record();
  if (!InRange(data.petUp_Merge, num) || !InRange(data.petUp_LevelCost, num) ||
      !InRange(data.petUp_Level, num))
    return {};
  if (MergeLevel(data.petUp_Merge, data.petUp_LevelCost, data.petUp_Level, num, cost)) {
    gameManger::instance->EquipStatCheck();
    if (engine::GameObject* pet = ShownMember(gameManger::instance->petSkyObj, num))
      PlayLevelEffect(pet->transform().Position());
    PlayLevelEffect(pos);
    LevelSound();
    eventManger::instance->PetSkyArrow("check");
  } else {
    ShortOf(*this, "petsoul");
  }
  const auto i = static_cast<std::size_t>(num);
  return Pair(data.petUp_Level[i], data.petUp_LevelCost[i]);
}

uiManger::LevelPrice uiManger::AcceUpgrade(int num, engine::Vec2 pos, int cost) {
  SaveData& data = record();
  if (!InRange(data.accesMerge, num) || !InRange(data.accesLevelCost, num) ||
      !InRange(data.accesLevel, num))
    return {};
  if (MergeLevel(data.accesMerge, data.accesLevelCost, data.accesLevel, num, cost)) {
    gameManger::instance->EquipStatCheck();
    PlayLevelEffect(pos);
    LevelSound();
    eventManger::instance->AcceArrow("check");
    // Only the castle is asked: the hub's equip event would make "castle" the equipped
    // accessory. The controller already holds the new bonus.
    if (gameManger::instance && gameManger::instance->_castle)
      gameManger::instance->_castle->AcceOnOff("castle");
  } else {
    ShortOf(*this, "accepiece");
  }
  const auto i = static_cast<std::size_t>(num);
  return Pair(data.accesLevel[i], data.accesLevelCost[i]);
}

// Affordability is judged by totaljr, while the price is taken from the record's Jr(), so the two
// must agree on entry. Copying the record back after the charge keeps them equal for the next
// press.
uiManger::LevelPrice uiManger::RelicUpgrade(int num, engine::Vec2 pos) {
  SaveData& data = record();
  if (!InRange(data.relicsLevel, num) || !InRange(data.relicsLevelCost, num)) return {};
  const auto i = static_cast<std::size_t>(num);
  const int price = data.relicsLevelCost[i];
  if (totaljr >= price) {
    data.Jr() = SaturatedAdd(data.Jr(), -std::int64_t{price});
    totaljr = data.Jr();
    ShowCounter(Totaljr.get(), totaljr);
    data.relicsLevel[i] = SaturatedAdd(data.relicsLevel[i], 1);
    data.relicsLevelCost[i] = SaturatedProduct(data.relicsLevel[i], CostNum);
    UpgradeReward(4);
    // The offset keeps relics apart from the gold upgrades, which send their plain number through
    // the same event: relic 3 arrives as 23.
    eventManger::instance->LevelUp(num + 20, pos);
  } else {
    ShortOf(*this, "nejr");
  }
  return Pair(data.relicsLevel[i], data.relicsLevelCost[i]);
}

// _Upgrade and RelicUpgrade play no effect or sound themselves but raise the event hub's LevelUp,
// whereas soldier, pet and accessory upgrades do both directly.
void uiManger::LevelUp(const std::string&, engine::Vec2 pos) {
  PlayLevelEffect(pos);
  LevelSound();
}

void uiManger::PlayLevelEffect(engine::Vec2 pos) {
  if (spawnManger::instance)
    spawnManger::instance->SkillOneffect("levelUP", 6, pos.x, pos.y, &gameObject());
}

// Counts a purchase for the achievement quest while a quest of that kind is the active one.
void uiManger::UpgradeReward(int num) {
  SaveData& data = record();
  // The emptiness test must come first, since the active kind is read from element 0. The same
  // number then indexes AchievePoint. Gold upgrades pass 2, soldiers 3 and relics 4; pet and
  // accessory levels are not counted.
  if (data.nowAchieve.empty() || data.nowAchieve[0] != num) return;
  if (!InRange(data.AchievePoint, num)) return;
  data.AchievePoint[static_cast<std::size_t>(num)] =
      SaturatedAdd(data.AchievePoint[static_cast<std::size_t>(num)], 1);
  QuestProgressed();
}

}  // namespace game
