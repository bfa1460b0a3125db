#pragma once

#include <span>
#include <string_view>

#include "game/persistence/SaveData.h"

namespace engine {
class Log;
}

namespace game {

// Brings a record read from a save file to one the game can play on, with values of the
// starting record `start`: for the members the file lacked (`missing`, from an older save), for
// the entries that lists shorter than start's lack, and for members that no play produces and
// that would pay the player or break the day count (a negative price, level or balance, or a
// day below 1). Such a member is replaced whole, as if it had been unreadable. Each repair is
// logged.
void RepairLoadedRecord(SaveData& data, const SaveData& start,
                        std::span<const std::string_view> missing, engine::Log& log);

}  // namespace game
