#include "game/persistence/SaveRepair.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace game {

namespace {

// The prices and levels the game reads; none of them is ever below 0 in play.
constexpr std::string_view kNeverNegative[] = {
    "soldierLevel",  "soldierLevelCost",  "petUp_Level", "petUp_LevelCost",
    "petDown_Level", "petDown_LevelCost", "accesLevel",  "accesLevelCost",
    "relicsLevel",   "relicsLevelCost",   "level",       "levelCost",
};

std::string Joined(const std::vector<std::string_view>& keys) {
  std::string out;
  for (const auto key : keys)
    out += (out.empty() ? "" : ", ") + std::string(key);
  return out;
}

void TakeMissing(SaveData& data, const SaveData& start, std::span<const std::string_view> missing,
                 engine::Log& log) {
  if (missing.empty()) return;
  std::vector<std::string_view> taken;
  SaveData::ForEachField([&](std::string_view key, auto member) {
    if (std::find(missing.begin(), missing.end(), key) == missing.end()) return;
    data.*member = start.*member;
    taken.push_back(key);
  });
  log.Write("Save record members missing, taken from the starting record: " + Joined(taken));
}

void CompleteLists(SaveData& data, const SaveData& start, engine::Log& log) {
  const auto lengthened = data.FillShortLists(start);
  if (lengthened.empty()) return;
  log.Write("Save record lists completed from the starting record: " + Joined(lengthened));
}

// The jewels, runes and clovers held; spending never takes more than there is.
constexpr std::string_view kCounts[] = {"_jj", "_jr", "_js"};

// What is wrong with a member's value, or empty when the game can play with it.
std::string Implausible(std::string_view key, const std::int32_t& value) {
  if (key == "_day" && value < 1) return "day " + std::to_string(value) + " is below 1";
  if (value < 0 && std::find(std::begin(kCounts), std::end(kCounts), key) != std::end(kCounts))
    return std::to_string(value) + " is below 0";
  return {};
}

// The gold held; a value that is not a finite number never loads.
std::string Implausible(std::string_view key, const double& value) {
  if (key != "_jc" || value >= 0) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.3f is below 0", value);
  return text;
}

std::string Implausible(std::string_view key, const std::vector<std::int32_t>& list) {
  // Codex ranks run from 0 to 6 (complete); any other rank has no row to read.
  if (key == "monsterRank") {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] < 0 || list[i] > 6)
        return "[" + std::to_string(i) + "] is " + std::to_string(list[i]);
    return {};
  }
  if (std::find(std::begin(kNeverNegative), std::end(kNeverNegative), key) ==
      std::end(kNeverNegative))
    return {};
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] < 0) return "[" + std::to_string(i) + "] is " + std::to_string(list[i]);
  }
  return {};
}

template <class T>
std::string Implausible(std::string_view, const T&) {
  return {};
}

void ReplaceImplausible(SaveData& data, const SaveData& start, engine::Log& log) {
  SaveData::ForEachField([&](std::string_view key, auto member) {
    const std::string problem = Implausible(key, data.*member);
    if (problem.empty()) return;
    data.*member = start.*member;
    log.Write("Save record member \"" + std::string(key) +
              "\" replaced by the starting record's: " + problem);
  });
}

}  // namespace

void RepairLoadedRecord(SaveData& data, const SaveData& start,
                        std::span<const std::string_view> missing, engine::Log& log) {
  TakeMissing(data, start, missing, log);
  CompleteLists(data, start, log);
  ReplaceImplausible(data, start, log);
}

}  // namespace game
