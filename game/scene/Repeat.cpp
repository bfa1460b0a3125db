/*
 * Expands a repeat one row at a time: CheckRepeat vets the entry's shape, and Fill copies the
 * repeated object with its markers swapped for the row's values. Fill calls itself on nested
 * values and gives up at the first marker it cannot fill. IsRepeat must hold before CheckRepeat,
 * which reads "repeat" without looking for it first.
 */
#include "game/scene/Repeat.h"

namespace game {

using nlohmann::json;

bool IsRepeat(const json& entry) {
  return entry.is_object() && entry.contains("repeat");
}

bool IsMarker(const json& value) {
  return value.is_object() && value.size() == 1 && value.begin().key() == "$";
}

bool HasMarker(const json& value) {
  if (IsMarker(value)) return true;
  if (!value.is_structured()) return false;
  for (const json& inner : value)
    if (HasMarker(inner)) return true;
  return false;
}

std::optional<json> Fill(const json& value, const RepeatRow& row, std::string& problem) {
  if (IsMarker(value)) {
    const json& slot = value.begin().value();
    // Only an unsigned index counts: with the row [5, "a"], {"$": 1} gives "a", while {"$": 2} and
    // {"$": -1} fail.
    if (!slot.is_number_unsigned() || slot.get<std::size_t>() >= row.values.size()) {
      problem = "repeat row " + std::to_string(row.index) + " has no value for the marker " +
                value.dump();
      return std::nullopt;
    }
    // The row's value goes in as it is; a marker inside it is not filled in turn.
    return row.values[slot.get<std::size_t>()];
  }
  if (!value.is_structured() || !HasMarker(value)) return value;
  json out = value.is_object() ? json::object() : json::array();
  for (auto it = value.begin(); it != value.end(); ++it) {
    auto filled = Fill(*it, row, problem);
    if (!filled) return std::nullopt;
    if (value.is_object()) {
      out[it.key()] = std::move(*filled);
    } else {
      out.push_back(std::move(*filled));
    }
  }
  return out;
}

std::string CheckRepeat(const json& entry) {
  const json& object = entry["repeat"];
  if (!object.is_object()) return "\"repeat\" must be an object description";
  const auto rows = entry.find("with");
  if (rows == entry.end() || !rows->is_array())
    return "a repeat needs \"with\": a list of rows of values";
  for (const json& row : *rows)
    if (!row.is_array()) return "each row of a repeat's \"with\" must be a list of values";
  return "";
}

}  // namespace game
