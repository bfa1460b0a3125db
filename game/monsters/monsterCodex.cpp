/*
 * Shows one monster kind's codex entry and pays its rewards. Kills and ranks live in the save
 * record, indexed by the number in the entry's object name; the entry keeps no copy, so codexCheck
 * redraws from the record whenever it is enabled, a kill is counted or a reward is taken. A claim
 * runs from codexReward through RewardReset, which raises the rank, pays the jewels and clears the
 * count before the redraw.
 */
#include "game/monsters/monsterCodex.h"

#include <cctype>
#include <string>

#include "engine/core/World.h"
#include "game/common/Widgets.h"
#include "game/economy/uiManger.h"
#include "game/flow/dayRecorder.h"
#include "game/localization/Texts.h"
#include "game/monsters/CodexRank.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// Skips five leading characters without checking them and reads the one to three digits after
// them: a name of five characters plus "12" gives 12. Any other length, or a character that is no
// digit, gives -1.
int monsterCodex::NumberOf(const std::string& objectName) {
  if (objectName.size() <= 5 || objectName.size() > 8) return -1;
  int n = 0;
  for (std::size_t i = 5; i < objectName.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(objectName[i]))) return -1;
    n = n * 10 + (objectName[i] - '0');
  }
  return n;
}

monsterCodex* monsterCodex::Find(int n) {
  if (!uiManger::instance || !uiManger::instance->monsterCodexAll) return nullptr;
  // By number, not by position: the panel may list the kinds in any order, or leave some out.
  const engine::GameObject& all = *uiManger::instance->monsterCodexAll;
  for (std::size_t i = 0; i < all.ChildCount(); ++i) {
    auto* entry = all.Child(i).GetComponent<monsterCodex>();
    if (entry && entry->Num() == n) return entry;
  }
  return nullptr;
}

bool monsterCodex::AnyClaimable() {
  if (!uiManger::instance || !uiManger::instance->monsterCodexAll) return false;
  const engine::GameObject& all = *uiManger::instance->monsterCodexAll;
  for (std::size_t i = 0; i < all.ChildCount(); ++i) {
    const auto* entry = all.Child(i).GetComponent<monsterCodex>();
    if (entry && entry->Claimable()) return true;
  }
  return false;
}

void monsterCodex::KillCounted(int n) {
  // Does nothing when the panel has no entry of that number. The kill must already be in the
  // record, since codexCheck reads the count from there.
  if (monsterCodex* entry = Find(n)) entry->codexCheck();
}

void monsterCodex::Awake() {
  num = NumberOf(gameObject().name());
}

void monsterCodex::OnEnable() {
  codexCheck();
}

// An entry of a panel never shown has not woken: its number comes from its name until then.
int monsterCodex::Num() const {
  return num >= 0 ? num : NumberOf(gameObject().name());
}

SaveData& monsterCodex::Record() const {
  return world().FindObjectOfType<CurrentInfo>()->data;
}

int monsterCodex::Rank() const {
  const SaveData& data = Record();
  const int n = Num();
  // A number outside the table is treated as complete. Claimable and codexCheck rely on this
  // check, because they index monsterReward with the same number and only after CodexRank::Of has
  // accepted the rank.
  if (n < 0 || n >= static_cast<int>(data.monsterRank.size())) return CodexRank::kComplete;
  return data.monsterRank[static_cast<std::size_t>(n)];
}

bool monsterCodex::Claimable() const {
  const auto rank = CodexRank::Of(Rank());
  if (!rank) return false;
  return Record().monsterReward[static_cast<std::size_t>(Num())] >= rank->killsNeeded;
}

void monsterCodex::codexCheck() {
  // Record() dereferences the search result unchecked, so the entry is left as it is while the
  // world holds no CurrentInfo.
  if (!world().FindObjectOfType<CurrentInfo>()) return;
  const int r = Rank();
  if (const auto rank = CodexRank::Of(r)) {
    // Ranks 0 and 1 share the first icon, higher claimable ranks show the second, and the third is
    // kept for a complete entry.
    Show(rankIcon[0], r <= 1);
    Show(rankIcon[1], r >= 2);
    Show(rankIcon[2], false);
    Show(receiveDone, false);
    Show(monsterBuffe, false);
    Show(monsterCount, true);
    Show(claimButton, true);
    const int kills = Record().monsterReward[static_cast<std::size_t>(Num())];
    widgets::SetText(monsterCount.get(), std::to_string(kills) + std::string(rank->countText));
    widgets::SetText(jemRward.get(), std::to_string(rank->jewels));
    // The dots are only switched on here. Too few kills leave them as they are, because the
    // panel's dot is shared and another entry may still need it; RewardReset switches them off.
    if (kills >= rank->killsNeeded) {
      Show(redCheck, true);
      if (uiManger::instance) Show(uiManger::instance->codexRedCheck, true);
    }
    return;
  }
  Show(rankIcon[0], false);
  Show(rankIcon[1], false);
  Show(rankIcon[2], true);
  Show(receiveDone, true);
  Show(monsterCount, false);
  Show(redCheck, false);
  Show(claimButton, false);
  if (_codexType == codexType::nomal) {
    Show(monsterBuffe, false);
    return;
  }
  Show(monsterBuffe, true);
  const char* key = _codexType == codexType::middle ? "codexattack" : "codexcri";
  widgets::SetText(monsterBuffe.get(), Localized(world(), key) + "\n+0.5%");
}

void monsterCodex::codexReward() {
  // Taken before RewardReset raises the stored rank, so the test for the last claim below sees the
  // rank that was claimed.
  const int r = Rank();
  const auto rank = CodexRank::Of(r);
  if (!rank) return;
  if (!Claimable()) {
    if (uiManger::instance) uiManger::instance->StoreTextChange("dailynot");
    return;
  }
  RewardReset(rank->jewels);
  // The lasting bonus comes once, with the last claim, and only for middle and boss kinds; earlier
  // claims give jewels alone.
  if (r != CodexRank::kLastClaimable) return;
  SaveData& data = Record();
  if (_codexType == codexType::middle) data.MonsterAddDamage() += CodexRank::kBonus;
  if (_codexType == codexType::boss) data.MonsterAddCri() += CodexRank::kBonus;
}

void monsterCodex::RewardReset(int jem) {
  SaveData& data = Record();
  data.monsterRank[static_cast<std::size_t>(Num())] += 1;
  if (uiManger::instance) {
    uiManger::instance->JamAdd(jem);
    if (dayRecorder::instance)
      dayRecorder::instance->Earned(earnSource::codex, currency::jewels, jem);
    uiManger::instance->StoreTextChange("dailyadd");
  }
  // Kills beyond the need do not carry over: with 30 needed and 34 counted, the next rank still
  // starts at 0. Clearing must come before AnyClaimable below, or the old count could make this
  // entry look claimable at its new rank.
  data.monsterReward[static_cast<std::size_t>(Num())] = 0;
  Show(redCheck, false);
  // The panel's dot goes only with the last claimable entry.
  if (uiManger::instance) Show(uiManger::instance->codexRedCheck, AnyClaimable());
  // Redraws with the new rank and the cleared count, and switches to the complete view if that was
  // the last claim.
  codexCheck();
}

}  // namespace game
