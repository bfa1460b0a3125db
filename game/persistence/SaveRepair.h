#pragma once

#include <span>
#include <string_view>

#include "game/persistence/SaveData.h"

namespace engine {
class Log;
}

namespace game {

// Brings a record read from a save file to one the game can play on. The members the file
// lacked (`missing`, from an older save) and the entries that lists shorter than start's lack
// take the values of the starting record `start`. A value that no play produces and that would
// pay the player, break the day count or the settings is repaired on its own, the rest of its
// list kept: a negative price or level takes start's value for that entry, a negative balance
// becomes 0, a day below 1 becomes 1, a codex rank and a volume are held to their range, an
// equipment slot saved empty becomes "null". Each repair is logged. Returns true when a value
// the file held was changed, so the file as read is worth keeping before the repair is saved.
bool RepairLoadedRecord(SaveData& data, const SaveData& start,
                        std::span<const std::string_view> missing, engine::Log& log);

}  // namespace game
