/*
 * Reads the starting record and refuses one that is incomplete, since loaded saves are later
 * repaired from it. ReadStartRecord parses with every member required, then checks the table of
 * minimum lengths, finding each list's size by key through SaveData's field visitor.
 * IndexedListMinimums hands out the same static table, so its span stays valid for the whole run.
 */
#include "game/persistence/StartRecord.h"

#include <type_traits>

#include "game/persistence/SaveDataJson.h"

namespace game {

namespace {

// Raising one of these raises the minimum of each list that uses it: kSkyPets at 10 would require
// ten entries in all four petUp lists.
constexpr int kSoldierKinds = 21;
constexpr int kSkyPets = 9;
constexpr int kGroundPets = 12;
constexpr int kAccessories = 21;
constexpr int kCostumeSlots = 6;

// These are lower bounds, so longer lists pass. A key that matches no list member counts as 0
// entries and makes every starting record fail.
constexpr ListMinimum kMinimums[] = {
    {"buffToggle", 8},
    {"soundVolum", 2},
    {"timerNum", 8},
    {"timeStr", 8},
    {"nowAchieve", 2},
    {"AchievePoint", 20},
    {"AchieveDone", 20},
    {"soldierBuy", kSoldierKinds},
    {"soldierLevel", kSoldierKinds},
    {"soldierLevelCost", kSoldierKinds},
    {"soldierMerge", kSoldierKinds},
    {"petUp_Buy", kSkyPets},
    {"petUp_Level", kSkyPets},
    {"petUp_LevelCost", kSkyPets},
    {"petUp_Merge", kSkyPets},
    {"petDown_Buy", kGroundPets},
    {"petDown_Level", kGroundPets},
    {"petDown_LevelCost", kGroundPets},
    {"petDown_Merge", kGroundPets},
    {"accesBuy", kAccessories},
    {"accesLevel", kAccessories},
    {"accesLevelCost", kAccessories},
    {"accesMerge", kAccessories},
    {"relicsLevel", 6},
    {"relicsLevelCost", 6},
    {"varlanCostumeBuy", kCostumeSlots},
    {"thomasCostumeBuy", kCostumeSlots},
    {"level", 100},
    {"levelCost", 7},
    {"monsterReward", 100},
    {"monsterRank", 100},
};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// The size of the list with this key, or nothing when the key is not a list.
std::optional<std::size_t> ListSize(const SaveData& record, std::string_view wanted) {
  std::optional<std::size_t> size;
  SaveData::ForEachField([&](std::string_view key, auto member) {
    // Members such as numbers have no size(), so non-lists must be discarded at compile time;
    // strings are skipped too.
    if constexpr (IsList<std::remove_cvref_t<decltype(record.*member)>>::value) {
      if (key == wanted) size = (record.*member).size();
    }
  });
  return size;
}

}  // namespace

std::span<const ListMinimum> IndexedListMinimums() {
  return kMinimums;
}

std::optional<SaveData> ReadStartRecord(std::string_view text, std::string* error) {
  const std::string file(kStartRecordFile);
  SaveError why;
  auto record = SaveDataFromJsonText(text, &why, /*requireEveryMember=*/true);
  if (!record) {
    if (error) *error = file + ": " + why.message;
    return std::nullopt;
  }
  for (const ListMinimum& minimum : kMinimums) {
    const std::size_t size = ListSize(*record, minimum.key).value_or(0);
    // The first short list in table order ends the read: soldierBuy with 20 entries fails against
    // 21.
    if (size < minimum.entries) {
      if (error)
        *error = file + ": member \"" + std::string(minimum.key) + "\" has " +
                 std::to_string(size) + " entries, the game reads " +
                 std::to_string(minimum.entries);
      return std::nullopt;
    }
  }
  return record;
}

}  // namespace game
