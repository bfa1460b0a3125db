#pragma once

#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace game {

struct SaveData;

// A pet's strength or an accessory's castle bonus at `level`: its stat at level 0 plus its gain
// per level.
float StatAt(float basic, float up, int level);

// The two castle-health bonuses of an accessory, in percent.
struct AcceBonus {
  float damage = 0.0f;  // grows with the accessory's level
  float add = 0.0f;     // the accessory's flat bonus
};

// The stats of an item are settings of its card in the scene, found whether the card was ever
// shown or not; its level comes from the save record. A name that no card carries ("null", for
// nothing equipped) gives no bonus and no strength.
AcceBonus AcceBonusOf(const engine::World& world, const SaveData& record, std::string_view name);
float PetStrengthOf(const engine::World& world, const SaveData& record, std::string_view name);

}  // namespace game
