/*
 * Finds an item's stats by searching the scene for the component whose picture carries the item's
 * name, then combines that component's settings with the level in the save record. Both lookups
 * collect the components of the whole scene on each call, and the first match wins. They end in
 * the same linear formula, StatAt.
 */
#include "game/economy/ItemStats.h"

#include <vector>

#include "engine/core/World.h"
#include "game/common/ItemKind.h"
#include "game/economy/acceDamage.h"
#include "game/economy/petData.h"
#include "game/economy/petUpgrade.h"
#include "game/persistence/SaveData.h"

namespace game {

namespace {

// Every component of type T in the scene, on shown and hidden objects alike.
template <class T>
std::vector<T*> AllInScene(const engine::World& world) {
  std::vector<T*> all;
  for (const auto& root : world.roots()) {
    for (T* found : root->GetComponentsInChildren<T>(true))
      all.push_back(found);
  }
  return all;
}

}  // namespace

float StatAt(float basic, float up, int level) {
  // With a basic of 5 and a gain of 0.1, level 10 gives 6.
  return basic + up * static_cast<float>(level);
}

AcceBonus AcceBonusOf(const engine::World& world, const SaveData& record, std::string_view name) {
  for (const acceDamage* stat : AllInScene<acceDamage>(world)) {
    if (PictureName(stat->acceimage) != name) continue;
    const int level = ValueAt(record.accesLevel, KindFromName(name, kAccePrefix));
    return {stat->StatAt(level), stat->addDamage};
  }
  return {};
}

float PetStrengthOf(const engine::World& world, const SaveData& record, std::string_view name) {
  for (const petUpgrade* panel : AllInScene<petUpgrade>(world)) {
    if (!panel->upNumber || PictureName(panel->upNumber->petImage) != name) continue;
    const bool ground = panel->upNumber->_petType == petType::ground;
    // Ground pets and the others keep their levels in separate lists, both indexed by the number
    // in the name, so the pet type has to choose the list first.
    const int level =
        ValueAt(ground ? record.petDown_Level : record.petUp_Level, KindFromName(name, kPetPrefix));
    return StatAt(panel->basicDamage, panel->upDamage, level);
  }
  return 0.0f;
}

}  // namespace game
