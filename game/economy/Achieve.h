#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/common/Saturate.h"
#include "game/economy/AchieveList.h"

namespace game {

struct SaveData;

// The achievement quest: one quest active at a time, drawn from the catalogue with a level
// that sets its target and its jewel reward, claimed from the quest box. Kinds 0 to 4 repeat
// for ever; kinds 5 to 19 are done for good once claimed. The component sits on an object that
// stays shown (only `questBox` opens and closes), so progress counts and the payout runs
// whatever the box shows.
class Achieve : public engine::Behaviour<Achieve> {
 public:
  engine::Handle<engine::GameObject> questBox;
  engine::Handle<engine::GameObject> desAText;
  engine::Handle<engine::GameObject> AchieveNum;  // "progress/target"
  engine::Handle<engine::GameObject> rewardNum;   // "+reward"
  std::shared_ptr<const AchieveList> achieveList = std::make_shared<AchieveList>();
  engine::Handle<engine::GameObject> rewardEffect;  // shown while the quest can be claimed
  engine::Handle<engine::GameObject> jamAni;
  std::vector<std::int32_t> aListNum;
  std::vector<std::int32_t> temp = std::vector<std::int32_t>(kQuestKinds, 0);

  void Start() override;

  // Draws a quest when none is active, then shows the active one.
  void AchieveCheck();
  void RewardDoneCheck();
  // The claim button.
  void JemAddAchieveChange();
  // The box toggle.
  void QuestBoxOnOff(bool t);

  // The day from which a kind can be drawn.
  static int DayGate(int kind);
  // The level a freshly drawn quest of `kind` gets on `day`.
  int QuestLevel(int kind, int day);
  // Picks the next quest kind on `day`, shuffling `aListNum` on the way.
  int DrawKind(int day);

  // The active quest: kind, level (-1 for none), progress and target.
  int Kind() const;
  int Level() const;
  int Progress() const;
  int Target() const;
  bool Claimable() const;
  // Jewels paid by a claim at `level`; the counter climbs to them in five steps.
  static int Reward(int level) { return Saturate(std::int64_t{level} * 100 + 100); }

  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  SaveData* Record() const;
  int Day() const;
  bool Done(int kind) const;
  void Show();

  // What the jewel counter shows while it climbs.
  void ShowJewels(int jewels);

  engine::Routine WaitForTexts();
  engine::Routine jemCount();

  bool counting_ = false;
  int shownJewels_ = 0;
};

// Re-evaluates the quest after progress was counted, when the scene has a quest box.
void QuestProgressed();

}  // namespace game
