/*
 * Keeps one sprite of a hero in step with the costume name held in the save record. Start dresses
 * it once; after that, the costume event chosen by charType restarts a short routine that ends in
 * the same Dress. The name the event carries is ignored, because Dress reads the record.
 */
#include "game/defenders/varlanChange.h"

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "game/defenders/costumeCard.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void varlanChange::Awake() {
  if (!eventManger::instance) return;
  auto& event =
      charType == 0 ? eventManger::instance->sCostumeOnOff : eventManger::instance->tCostumeOnOff;
  event.Add(this, [this](const std::string& n) { SCostumeOnOff(n); });
  subscribed_ = true;
}

void varlanChange::OnDestroy() {
  if (!subscribed_ || !eventManger::instance) return;
  (charType == 0 ? eventManger::instance->sCostumeOnOff : eventManger::instance->tCostumeOnOff)
      .Remove(this);
}

void varlanChange::SCostumeOnOff(const std::string&) {
  // Stopping the pending routine first lets a burst of events end in one Dress, 0.01 seconds after
  // the last of them.
  StopRoutine("ScostumeEquipCheck");
  StartRoutine("ScostumeEquipCheck", ScostumeEquipCheck());
}

// The wait lets the costume card store the new name first.
engine::Routine varlanChange::ScostumeEquipCheck() {
  co_await engine::WaitSeconds{0.01f};
  Dress();
}

int varlanChange::CostumeOf(const std::string& worn) const {
  // With three pictures, number 2 is kept, while 3 or -1 becomes 0. The result is a valid index
  // only when Sprite is not empty, which Dress checks beforehand.
  const int n = CostumeNumber(worn);
  return n >= 0 && static_cast<std::size_t>(n) < Sprite.size() ? n : 0;
}

void varlanChange::Dress() {
  if (!gameManger::instance || !gameManger::instance->saveInfo || Sprite.empty()) return;
  const SaveData& data = gameManger::instance->saveInfo->data;
  num = CostumeOf(charType == 0 ? data.varlanCoustumeName : data.thomsCoustumeName);
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
    sprite->SetSprite(Sprite[static_cast<std::size_t>(num)]);
}

}  // namespace game
