#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// A list of near-identical objects in content (the item cards, the shop's pages) is written once
// as a repeat: {"repeat": {...object...}, "with": [[values of row 0], [values of row 1], ...]}.
// Each row builds one object: the repeated object with every marker {"$": i} standing for the
// row's value i. A marker may stand for any value: a number, a name, a list, a whole component.
struct RepeatRow {
  const nlohmann::json& values;
  std::size_t index = 0;
};

// Whether a child entry is a repeat rather than an object.
bool IsRepeat(const nlohmann::json& entry);
// Whether `value` is a marker, or holds one anywhere inside.
bool IsMarker(const nlohmann::json& value);
bool HasMarker(const nlohmann::json& value);
// `value` with its markers replaced by the row's values; on a marker the row has no value for,
// nothing, and `problem` says which.
std::optional<nlohmann::json> Fill(const nlohmann::json& value, const RepeatRow& row,
                                   std::string& problem);
// The rows of a repeat, checked: "with" must be a list of lists. Returns the problem, or "".
std::string CheckRepeat(const nlohmann::json& entry);

}  // namespace game
