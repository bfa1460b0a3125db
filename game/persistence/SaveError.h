#pragma once

#include <string>

namespace game {

// Why a save file or a save text did not turn into a record.
struct SaveError {
  enum class Kind {
    kNone,
    kNotFound,       // there is no save file
    kUnreadable,     // the file exists but its bytes could not be read, however often tried
    kTooLarge,       // the file is larger than any save
    kNotNrbf,        // not an MS-NRBF stream, or one cut short
    kRootNotString,  // an MS-NRBF stream whose root object is not a string
    kBadUtf8,        // the root string is not well-formed UTF-8
    kBadJson,        // the text does not parse as JSON, or is not a JSON object
    kBadMember,      // a member of the wrong type or out of its type's range
  };
  Kind kind = Kind::kNone;
  std::string message;
};

}  // namespace game
