/*
 * Turns the JSON text of the level table into a level object, checking each row as it is read. The
 * first problem ends the reading with an exception, so a caller gets either a complete table or
 * none. Row numbers in the messages count from 0 and days from 1.
 */
#include "game/flow/level.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

namespace {

[[noreturn]] void Fail(std::string_view file, const std::string& where, const std::string& what) {
  throw std::runtime_error(std::string(file) + ": " + where + (where.empty() ? "" : ": ") + what);
}

}  // namespace

level level::Parse(std::string_view text, std::string_view file) {
  // The last argument turns the parser's own exceptions off. Bad text comes back as a discarded
  // value and is reported through Fail with the file's name.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) Fail(file, "", "not valid JSON");
  if (!doc.is_object() || !doc.contains("levelItems") || !doc["levelItems"].is_array())
    Fail(file, "", "needs an object with the array \"levelItems\"");
  level table;
  const auto& rows = doc["levelItems"];
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string where = "row " + std::to_string(r) + " (day " + std::to_string(r + 1) + ")";
    const auto& row = rows[r];
    if (!row.is_object()) Fail(file, where, "is not an object");
    levelItem item;
    // The name is optional and stays empty when absent, but one of another type is refused.
    if (row.contains("name")) {
      if (!row["name"].is_string()) Fail(file, where, "\"name\" must be a string");
      item.name = row["name"].get<std::string>();
    }
    if (!row.contains("monsterList") || !row["monsterList"].is_array())
      Fail(file, where, "needs the array \"monsterList\"");
    for (const auto& m : row["monsterList"]) {
      if (!m.is_string() || m.get<std::string>().empty())
        Fail(file, where, "\"monsterList\" holds template names (non-empty strings)");
      item.monsterList.push_back(m.get<std::string>());
    }
    // Rows count from 0, so r = 4 is day 5 and the first boss row.
    const bool bossRow = (r + 1) % 5 == 0;
    if (item.monsterList.size() < (bossRow ? 2u : 1u))
      Fail(file, where,
           bossRow ? "a boss row needs monsters and the boss last" : "has no monsters");
    table.levelItems.push_back(std::move(item));
  }
  // Row 95 is the highest one used by a fixed index, so 96 rows are the fewest that make it exist.
  if (table.levelItems.size() < kMinimumRows)
    Fail(file, "",
         "needs at least " + std::to_string(kMinimumRows) + " rows, has " +
             std::to_string(table.levelItems.size()));
  return table;
}

}  // namespace game
