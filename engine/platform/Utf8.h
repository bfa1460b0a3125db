#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Length of the well-formed UTF-8 sequence starting at text[pos] (1 to 4), or 0 when the bytes
// there are not one: a stray continuation byte, an overlong form, a surrogate, a code point above
// U+10FFFF or a sequence cut short.
std::size_t SequenceLength(std::string_view text, std::size_t pos);

// Offset of the first byte that is not well-formed UTF-8, or nothing when all of it is.
std::optional<std::size_t> FirstInvalidByte(std::string_view text);

// The text with every ill-formed byte replaced by U+FFFD.
std::string Sanitized(std::string_view text);

}  // namespace engine::utf8
