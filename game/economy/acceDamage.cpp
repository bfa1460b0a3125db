#include "game/economy/acceDamage.h"

#include "game/economy/ItemKind.h"
#include "game/economy/uiManger.h"
#include "game/flow/gameManger.h"
#include "game/persistence/SaveData.h"

namespace game {

void acceDamage::Start() {
  StartRoutine("EffectNum", EffectNum());
}

// Waits a moment so that the game controller has the equipped accessory's name.
engine::Routine acceDamage::EffectNum() {
  co_await engine::WaitSeconds{0.02f};
  if (!uiManger::instance || !gameManger::instance) co_return;
  const std::string name = PictureName(acceimage);
  if (name.empty() || name != gameManger::instance->acceName) co_return;
  const int kind = KindFromName(name, kAccePrefix);
  gameManger::instance->acceDamage = StatAt(ValueAt(uiManger::instance->record().accesLevel, kind));
  gameManger::instance->acceAddDamage = addDamage;
}

void acceDamage::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(acceimage);
}

}  // namespace game
