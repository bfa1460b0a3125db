#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/persistence/SaveData.h"
#include "game/persistence/SaveError.h"

namespace game {

// The JSON form of the record: one member per field, in field order. int32, float and double
// are numbers, bool true/false, strings and lists strings and arrays; nothing is ever null.
// A float is stored as the double of its shortest decimal form, so 0.7f is written 0.7.
nlohmann::ordered_json SaveDataToJson(const SaveData& record);

// Reads a record, matching members by key. A missing member leaves the field at its constructed
// value (unless every member is required) and is listed in `missing`; unknown members are
// ignored. A member of the wrong type, an int32 outside its range or with a fraction, a float
// outside the float range or a non-finite number fails the whole read with a kBadMember error
// that names the member.
std::optional<SaveData> SaveDataFromJson(const nlohmann::ordered_json& json,
                                         SaveError* error = nullptr,
                                         bool requireEveryMember = false,
                                         std::vector<std::string_view>* missing = nullptr);

// The same through the JSON text: compact, in member order (json_text::Write), and parsed with
// json_text::Parse before the members are read.
std::string SaveDataToJsonText(const SaveData& record);
std::optional<SaveData> SaveDataFromJsonText(std::string_view text, SaveError* error = nullptr,
                                             bool requireEveryMember = false,
                                             std::vector<std::string_view>* missing = nullptr);

}  // namespace game
