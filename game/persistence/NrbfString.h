#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/SaveError.h"

namespace game::nrbf {

// A text as a .NET Remoting Binary Format (MS-NRBF) stream holding one string object: the
// serialization header (root id 1), a BinaryObjectString with object id 1 and the 7-bit
// length-prefixed UTF-8 bytes, and MessageEnd.
std::string WrapString(std::string_view utf8);

// The root string of an MS-NRBF stream. Header, BinaryLibrary, BinaryObjectString and
// MessageEnd records are understood; a root that is any other kind of object, a declared length
// beyond the bytes present, or a stream without MessageEnd is an error. Bytes after MessageEnd
// are ignored. The string's bytes are returned as they are (no UTF-8 check here).
std::optional<std::string> UnwrapString(std::string_view stream, SaveError* error = nullptr);

// The 7-bit variable-length integer of MS-NRBF string lengths: low 7 bits first, the high bit
// set on every byte but the last.
void AppendLength(std::string& out, std::uint32_t length);

}  // namespace game::nrbf
