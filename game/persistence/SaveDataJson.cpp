/*
 * Turns a record into JSON and back by walking SaveData::ForEachField in both directions, so the
 * two always agree on keys and order. The static type of each visited field picks the ToJson or
 * Read overload, and the list templates call the scalar overloads once per element. A failing Read
 * fills the optional SaveError and returns false, which travels up through the list and field walk
 * until the whole record is given up. The text functions at the end only add json_text::Write or
 * json_text::Parse around this.
 */
#include "game/persistence/SaveDataJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/platform/NumberChars.h"
#include "engine/platform/Utf8.h"
#include "game/persistence/JsonText.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// The double that writes as the float's shortest decimal form and still reads back as the
// same float; where that rare form would round differently, the float's exact value.
double FloatForJson(float value) {
  // A plain cast of 0.7f to double would be written as 0.699999988079071; going through the text
  // "0.7" gives the double 0.7, which still casts back to 0.7f.
  char buffer[32];
  const auto written = engine::ToChars(buffer, buffer + sizeof buffer, value);
  double shortest = 0.0;
  engine::FromChars(buffer, written.ptr, shortest);
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

Json ToJson(std::int32_t value) {
  return value;
}
Json ToJson(double value) {
  return value;
}
Json ToJson(float value) {
  return FloatForJson(value);
}
Json ToJson(bool value) {
  return value;
}
Json ToJson(const std::string& value) {
  return engine::utf8::Sanitized(value);
}

// The scalar overloads must stay declared above this template: for built-in element types, lookup
// finds only what comes before it.
template <class T>
Json ToJson(const std::vector<T>& list) {
  Json array = Json::array();
  // A std::vector<bool> may yield a proxy instead of a bool; the cast makes the element exactly T,
  // so the intended overload is chosen.
  for (const auto& element : list)
    array.push_back(ToJson(static_cast<const T&>(element)));
  return array;
}

// Where a value sits, for the error message: member "level"[3].
struct Place {
  std::string_view key;
  std::ptrdiff_t index = -1;
  std::string Describe() const {
    std::string out = "member \"" + std::string(key) + "\"";
    if (index >= 0) out += "[" + std::to_string(index) + "]";
    return out;
  }
};

// The result is always false, so a reader can report and leave in one return statement.
bool Fail(SaveError* error, const Place& at, const std::string& problem) {
  if (error) *error = {SaveError::Kind::kBadMember, at.Describe() + ": " + problem};
  return false;
}

std::string TypeName(const Json& value) {
  return value.type_name();
}

bool Read(const Json& value, std::int32_t& out, const Place& at, SaveError* error) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned values come first because is_number_integer is true for them too: read as int64,
  // 18446744073709551615 would wrap to -1 and pass the range check.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax))
      return Fail(error, at, value.dump() + " is outside the int32 range");
    out = static_cast<std::int32_t>(value.get<std::uint64_t>());
    return true;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < kMin || number > kMax)
      return Fail(error, at, value.dump() + " is outside the int32 range");
    out = static_cast<std::int32_t>(number);
    return true;
  }
  // A whole number in float form is accepted, so 3.0 reads as 3 while 2.5 fails. The range test
  // must precede the cast, which is undefined for values an int32 cannot hold.
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!std::isfinite(number) || number != std::trunc(number))
      return Fail(error, at, "expected an int32, found " + value.dump());
    if (number < kMin || number > kMax)
      return Fail(error, at, value.dump() + " is outside the int32 range");
    out = static_cast<std::int32_t>(number);
    return true;
  }
  return Fail(error, at, "expected an int32, found " + TypeName(value));
}

bool Read(const Json& value, double& out, const Place& at, SaveError* error) {
  if (!value.is_number()) return Fail(error, at, "expected a number, found " + TypeName(value));
  const double number = value.get<double>();
  if (!std::isfinite(number)) return Fail(error, at, "the number is not finite");
  out = number;
  return true;
}

bool Read(const Json& value, float& out, const Place& at, SaveError* error) {
  double number = 0.0;
  if (!Read(value, number, at, error)) return false;
  // Values up to halfway between the largest float and 2^128 round to the largest float.
  constexpr double kLimit = 0x1.ffffffp127;
  // The halfway point itself would round to infinity, hence >= and not >.
  if (std::fabs(number) >= kLimit)
    return Fail(error, at, value.dump() + " is outside the float range");
  constexpr double kMax = std::numeric_limits<float>::max();
  // FloatForJson writes the largest float as 3.4028235e38, slightly above its exact value, so this
  // band must read back as that float, with its sign kept.
  out = std::fabs(number) > kMax ? static_cast<float>(std::copysign(kMax, number))
                                 : static_cast<float>(number);
  return true;
}

bool Read(const Json& value, bool& out, const Place& at, SaveError* error) {
  if (!value.is_boolean())
    return Fail(error, at, "expected true or false, found " + TypeName(value));
  out = value.get<bool>();
  return true;
}

bool Read(const Json& value, std::string& out, const Place& at, SaveError* error) {
  if (!value.is_string()) return Fail(error, at, "expected a string, found " + TypeName(value));
  out = value.get<std::string>();
  return true;
}

template <class T>
bool Read(const Json& value, std::vector<T>& out, const Place& at, SaveError* error) {
  if (!value.is_array()) return Fail(error, at, "expected an array, found " + TypeName(value));
  // Filled apart from `out`, which therefore keeps its old content when an element fails.
  std::vector<T> list;
  list.reserve(value.size());
  Place element{at.key, 0};
  for (const Json& item : value) {
    // A separate variable is needed because an element of std::vector<bool> cannot bind to bool&.
    T read{};
    if (!Read(item, read, element, error)) return false;
    list.push_back(read);
    ++element.index;
  }
  out = std::move(list);
  return true;
}

}  // namespace

Json SaveDataToJson(const SaveData& record) {
  Json out = Json::object();
  SaveData::ForEachField(
      [&](std::string_view key, auto member) { out[std::string(key)] = ToJson(record.*member); });
  return out;
}

std::optional<SaveData> SaveDataFromJson(const Json& json, SaveError* error,
                                         bool requireEveryMember,
                                         std::vector<std::string_view>* missing) {
  if (!json.is_object()) {
    if (error)
      *error = {SaveError::Kind::kBadJson, "the JSON text is not an object but " + TypeName(json)};
    return std::nullopt;
  }
  SaveData record;
  bool ok = true;
  SaveData::ForEachField([&](std::string_view key, auto member) {
    // ForEachField cannot be stopped early, so later fields are skipped here and the first error
    // stays the one reported.
    if (!ok) return;
    const auto found = json.find(std::string(key));
    if (found == json.end()) {
      if (requireEveryMember) ok = Fail(error, Place{key}, "missing");
      // The keys view string literals in ForEachField, so they outlive both the JSON and the
      // record.
      if (missing) missing->push_back(key);
      return;
    }
    ok = Read(*found, record.*member, Place{key}, error);
  });
  if (!ok) {
    // Without a record the list would mean nothing, so a failed member read empties it.
    if (missing) missing->clear();
    return std::nullopt;
  }
  return record;
}

std::string SaveDataToJsonText(const SaveData& record) {
  return json_text::Write(SaveDataToJson(record));
}

std::optional<SaveData> SaveDataFromJsonText(std::string_view text, SaveError* error,
                                             bool requireEveryMember,
                                             std::vector<std::string_view>* missing) {
  const auto json = json_text::Parse(text, error);
  if (!json) return std::nullopt;
  return SaveDataFromJson(*json, error, requireEveryMember, missing);
}

}  // namespace game
