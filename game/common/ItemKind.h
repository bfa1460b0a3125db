#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

struct SaveData;

// Soldiers, pets and accessories are known by the names of their card pictures: "soldier13" is
// soldier 13, "petg3" ground pet 3, "pets3" sky pet 3, "acce20" accessory 20.
inline constexpr std::size_t kSoldierPrefix = 7;
inline constexpr std::size_t kPetPrefix = 4;
inline constexpr std::size_t kAccePrefix = 4;
inline constexpr int kSoldierKinds = 21;
inline constexpr int kGroundPetKinds = 12;
inline constexpr int kSkyPetKinds = 9;
inline constexpr int kAcceKinds = 21;
// Duplicates asked per level of a pet or an accessory.
inline constexpr int kMergeCostStep = 10;

enum class petType { ground = 0, sky = 1 };

// The decimal number after the first `prefix` characters of `name`, or -1 when there is none.
int KindFromName(std::string_view name, std::size_t prefix);
// The name of a picture object, or "" when it is missing.
std::string PictureName(const engine::Handle<engine::GameObject>& picture);

// A stat as the game has always printed a float: at most seven significant digits, no
// trailing zeros ("5.3", "12", "0.1").
std::string FloatText(float value);

// Entries of the save lists, reading as zero and not owned outside the list.
int ValueAt(const std::vector<std::int32_t>& list, int kind);
bool OwnedAt(const std::vector<bool>& list, int kind);

// The save lists of one pet type.
struct PetLists {
  std::vector<bool>& buy;
  std::vector<std::int32_t>& level;
  std::vector<std::int32_t>& levelCost;
  std::vector<std::int32_t>& merge;
};
PetLists PetListsOf(SaveData& data, petType type);

// An owned kind's picture is shown untinted; an unowned one keeps the tint the scene gave it.
void TintOwned(engine::GameObject* picture);

// "Lv" and the level, as the level texts of every card read.
void ShowLevel(engine::GameObject* levelText, int level);

}  // namespace game
