#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One quest kind of the catalogue: its name and the target of each level it can be given.
struct AchieveItem {
  std::string name;
  std::vector<std::int32_t> achievePoint;
};

// The quest catalogue, indexed by quest kind.
struct AchieveList {
  std::vector<AchieveItem> achieveList;
};

inline constexpr int kQuestKinds = 20;

// The highest level a quest kind is ever given: the repeatable kinds 0 to 4 go up to 4, the
// late day milestones 13, 14 and 15 sit at 2, 3 and 4, every other kind at 1.
int TopQuestLevel(int kind);

// Reads the catalogue from its content text into `out`; returns "" or what is wrong, naming
// the entry. At most twenty kinds; every target above 0 (a zero target would pay for nothing,
// again and again), one for every level the kind can be given.
std::string ParseAchieveList(std::string_view text, AchieveList& out);

// Checks the kinds that can be drawn against the catalogue; returns "" or what is wrong.
std::string CheckDrawableKinds(const std::vector<std::int32_t>& kinds, const AchieveList& list);

}  // namespace game
