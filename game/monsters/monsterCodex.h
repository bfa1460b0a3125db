#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/monsters/codexType.h"

namespace game {

struct SaveData;

// One entry of the codex panel: the kills of one kind of monster toward the next rank, the
// jewels its claim pays, and the bonus it gives once complete. The counts and ranks live in the
// save record under the entry's codex number.
class monsterCodex : public engine::Behaviour<monsterCodex> {
 public:
  codexType _codexType = codexType::nomal;
  engine::Handle<engine::GameObject> monsterBuffe;
  engine::Handle<engine::GameObject> receiveDone;
  engine::Handle<engine::GameObject> monsterCount;
  engine::Handle<engine::GameObject> jemRward;
  std::array<engine::Handle<engine::GameObject>, 3> rankIcon;
  engine::Handle<engine::GameObject> redCheck;
  int num = -1;
  engine::Handle<engine::GameObject> claimButton;  // hidden once the entry is complete

  // The codex number in an entry's name: the whole number after its first five characters
  // ("codex12" is 12), or -1 when there is none.
  static int NumberOf(const std::string& objectName);
  // The entry of codex number n in the panel, if the panel lists that kind.
  static monsterCodex* Find(int n);
  // Some entry of the panel can be claimed now.
  static bool AnyClaimable();
  // A kill of kind n was counted: its entry, if any, shows the new count.
  static void KillCounted(int n);

  void Awake() override;
  void OnEnable() override;

  void codexCheck();
  void codexReward();
  void RewardReset(int jem);

  // The entry can be claimed now.
  bool Claimable() const;

 private:
  int Num() const;
  SaveData& Record() const;
  int Rank() const;
};

}  // namespace game
