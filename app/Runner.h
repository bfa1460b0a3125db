#pragma once

#include <iosfwd>

#include <nlohmann/json.hpp>

#include "app/Options.h"

namespace engine {
class World;
}

namespace castle {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the game could not start or a file could not be written
inline constexpr int kExitUsage = 2;    // a bad option or a bad script line

// The figures of --dump: the game's live figures with the run's clock (`runSeconds`, which
// script times count; the game's figures are in game time), the record and the log.
nlohmann::ordered_json Dump(engine::World& world, double runSeconds);

// Runs the game without a window for --seconds of the run's clock (or until the script quits),
// playing the script's actions when that clock reaches them. The clock counts frames played and
// frames spent paused, whatever the game's time scale.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

// Runs the game in a window until the player closes it.
int RunWindowed(const Options& options, std::ostream& err);

}  // namespace castle
