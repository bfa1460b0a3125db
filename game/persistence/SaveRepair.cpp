#include "game/persistence/SaveRepair.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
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

// The jewels, runes and clovers held; spending never takes more than there is.
constexpr std::string_view kCounts[] = {"_jj", "_jr", "_js"};

// The equipment slots, which hold an object name or "null".
constexpr std::string_view kSlots[] = {"soldierName", "petUpName", "petDownName", "accesName"};

// Codex ranks run from 0 to 6 (complete); any other rank has no row to read.
constexpr std::int32_t kTopRank = 6;
// A log line names this many repaired entries of a list, then how many more there were.
constexpr std::size_t kEntriesNamed = 10;

template <std::size_t N>
bool Among(const std::string_view (&keys)[N], std::string_view key) {
  return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

std::string Joined(const std::vector<std::string_view>& keys) {
  std::string out;
  for (const auto key : keys)
    out += (out.empty() ? "" : ", ") + std::string(key);
  return out;
}

std::string Text(std::int32_t value) {
  return std::to_string(value);
}
std::string Text(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}
std::string Text(const std::string& value) {
  return "\"" + value + "\"";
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

// The repairs of one member, written as one log line.
class Repairs {
 public:
  explicit Repairs(std::string_view key) : key_(key) {}

  template <class T>
  void Add(T& value, const T& repaired) {
    if (count_ < kEntriesNamed) Note(Text(value) + " became " + Text(repaired));
    ++count_;
    value = repaired;
  }
  template <class T>
  void Add(std::size_t index, T& value, const T& repaired) {
    if (count_ < kEntriesNamed)
      Note("[" + std::to_string(index) + "] " + Text(value) + " became " + Text(repaired));
    ++count_;
    value = repaired;
  }

  // Returns true when anything was repaired.
  bool Log(engine::Log& log) const {
    if (count_ == 0) return false;
    std::string line = "Save record member \"" + std::string(key_) + "\" repaired: " + named_;
    if (count_ > kEntriesNamed)
      line += " and " + std::to_string(count_ - kEntriesNamed) + " more entries";
    log.Write(line);
    return true;
  }

 private:
  void Note(const std::string& what) { named_ += (named_.empty() ? "" : ", ") + what; }

  std::string_view key_;
  std::string named_;
  std::size_t count_ = 0;
};

void Repair(std::string_view key, std::int32_t& value, const SaveData&, Repairs& repairs) {
  if (key == "_day" && value < 1) repairs.Add(value, std::int32_t{1});
  if (value < 0 && Among(kCounts, key)) repairs.Add(value, std::int32_t{0});
}

// The gold held; a value that is not a finite number never loads.
void Repair(std::string_view key, double& value, const SaveData&, Repairs& repairs) {
  if (key == "_jc" && value < 0) repairs.Add(value, 0.0);
}

void Repair(std::string_view key, std::string& value, const SaveData&, Repairs& repairs) {
  if (value.empty() && Among(kSlots, key)) repairs.Add(value, std::string("null"));
}

void Repair(std::string_view key, std::vector<float>& list, const SaveData&, Repairs& repairs) {
  if (key != "soundVolum") return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const float held = std::clamp(list[i], 0.0f, 1.0f);
    if (held != list[i]) repairs.Add(i, list[i], held);
  }
}

// `startList` is the same list of the starting record.
void Repair(std::string_view key, std::vector<std::int32_t>& list,
            const std::vector<std::int32_t>& startList, Repairs& repairs) {
  if (key == "monsterRank") {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::int32_t held = std::clamp(list[i], std::int32_t{0}, kTopRank);
      if (held != list[i]) repairs.Add(i, list[i], held);
    }
    return;
  }
  if (!Among(kNeverNegative, key)) return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] >= 0) continue;
    const std::int32_t fromStart = i < startList.size() ? startList[i] : 0;
    repairs.Add(i, list[i], std::max(fromStart, std::int32_t{0}));
  }
}

template <class T>
void Repair(std::string_view, T&, const SaveData&, Repairs&) {}

bool RepairValues(SaveData& data, const SaveData& start, engine::Log& log) {
  bool changed = false;
  SaveData::ForEachField([&](std::string_view key, auto member) {
    Repairs repairs(key);
    auto& value = data.*member;
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
      Repair(key, value, start.*member, repairs);
    } else {
      Repair(key, value, start, repairs);
    }
    changed = repairs.Log(log) || changed;
  });
  return changed;
}

}  // namespace

bool RepairLoadedRecord(SaveData& data, const SaveData& start,
                        std::span<const std::string_view> missing, engine::Log& log) {
  TakeMissing(data, start, missing, log);
  CompleteLists(data, start, log);
  return RepairValues(data, start, log);
}

}  // namespace game
