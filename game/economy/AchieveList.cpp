/*
 * Turns the quest catalogue's JSON text into an AchieveList and checks the drawable kinds against
 * it. An entry's place in the array is its quest kind, and that kind decides how many targets the
 * entry must bring. Errors travel back as text, and an empty string means success.
 * CheckDrawableKinds expects a list that was already parsed.
 */
#include "game/economy/AchieveList.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace game {

// Levels count from 0, so the number of targets a kind needs is this result plus one.
int TopQuestLevel(int kind) {
  if (kind >= 0 && kind <= 4) return 4;
  if (kind == 13) return 2;
  if (kind == 14) return 3;
  if (kind == 15) return 4;
  return 1;
}

namespace {

std::string Entry(std::size_t i) {
  return "entry " + std::to_string(i) + ": ";
}

std::string ReadItem(const nlohmann::json& item, std::size_t kind, AchieveItem& out) {
  if (!item.is_object()) return Entry(kind) + "must be an object";
  const auto name = item.find("name");
  if (name == item.end() || !name->is_string()) return Entry(kind) + "\"name\" must be a text";
  out.name = name->get<std::string>();
  const auto points = item.find("achievePoint");
  if (points == item.end() || !points->is_array())
    return Entry(kind) + "\"achievePoint\" must list the targets";
  for (const auto& point : *points) {
    if (!point.is_number_integer()) return Entry(kind) + "targets must be whole numbers";
    // Read as 64 bits, so a target past the 32-bit range is refused before the cast narrows it.
    const auto value = point.get<std::int64_t>();
    if (value <= 0 || value > std::numeric_limits<std::int32_t>::max())
      return Entry(kind) + "every target must be above 0";
    out.achievePoint.push_back(static_cast<std::int32_t>(value));
  }
  // Kind 13 needs 2 + 1 = 3 targets, kind 7 needs 1 + 1 = 2. Extra targets are kept.
  const int levels = TopQuestLevel(static_cast<int>(kind)) + 1;
  if (static_cast<int>(out.achievePoint.size()) < levels)
    return Entry(kind) + "needs a target for each of levels 0 to " + std::to_string(levels - 1);
  return "";
}

}  // namespace

std::string ParseAchieveList(std::string_view text, AchieveList& out) {
  // With exceptions off, malformed text gives a discarded value, which the next line turns into an
  // error.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return "not a JSON object";
  const auto list = doc.find("achieveList");
  if (list == doc.end() || !list->is_array()) return "\"achieveList\" must list the quest kinds";
  if (list->size() > static_cast<std::size_t>(kQuestKinds))
    return "\"achieveList\" holds more than " + std::to_string(kQuestKinds) + " kinds";
  // Filled aside, so a bad entry leaves the caller's `out` untouched.
  AchieveList read;
  for (std::size_t i = 0; i < list->size(); ++i) {
    AchieveItem item;
    if (std::string error = ReadItem((*list)[i], i, item); !error.empty()) return error;
    read.achieveList.push_back(std::move(item));
  }
  out = std::move(read);
  return "";
}

std::string CheckDrawableKinds(const std::vector<std::int32_t>& kinds, const AchieveList& list) {
  if (kinds.empty()) return "\"aListNum\" must list at least one quest kind";
  // Kind 5 is forced on the first day and kind 0 follows it, whatever the list holds.
  if (list.achieveList.size() <= 5) return "the catalogue must hold the kinds 0 to 5 at least";
  if (kinds.size() > static_cast<std::size_t>(kQuestKinds))
    return "\"aListNum\" holds more than " + std::to_string(kQuestKinds) + " entries";
  for (const std::int32_t kind : kinds) {
    if (kind < 0 || kind >= kQuestKinds)
      return "\"aListNum\": " + std::to_string(kind) + " is no quest kind (0 to 19)";
    // With 8 entries the last kind is 7, so 12 passes the range check above but is refused here.
    if (static_cast<std::size_t>(kind) >= list.achieveList.size())
      return "\"aListNum\": kind " + std::to_string(kind) + " has no entry in the catalogue";
  }
  return "";
}

}  // namespace game
