#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/persistence/SaveError.h"

namespace game::json_text {

// Compact JSON text (no blanks), members in their order. Numbers take their shortest form that
// reads back to the same value (std::to_chars); a non-finite number, which JSON cannot hold, is
// written as null. Strings keep their UTF-8 as it is, with ill-formed bytes replaced by U+FFFD,
// and escape only what JSON requires.
std::string Write(const nlohmann::ordered_json& value);

// Parses a JSON text from outside. Nesting deeper than `maxDepth` is refused before parsing, so
// that hostile input cannot exhaust memory; errors are kBadJson.
std::optional<nlohmann::ordered_json> Parse(std::string_view text, SaveError* error = nullptr,
                                            int maxDepth = 64);

}  // namespace game::json_text
