#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Culture.h"

namespace game {

// The saved date-time texts of the boxes and the clover refill. They are written in one form
// whatever the language, "YYYY-MM-DD HH:MM:SS" in local time, so that a language switch never
// swaps day and month. Older saves wrote them in the language's own form; those still read.
struct DateText {
  static std::string Write(engine::LocalDateTime t);
  // The moment a text names, or none when it names none ("null", damaged text).
  static std::optional<engine::LocalDateTime> Read(std::string_view text);
};

}  // namespace game
