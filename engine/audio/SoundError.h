#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A sound file that cannot be used: missing, malformed or out of range. The message names the
// file, the entry and what is wrong, for the player-facing start-up error or the log.
class SoundError : public std::runtime_error {
 public:
  explicit SoundError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
