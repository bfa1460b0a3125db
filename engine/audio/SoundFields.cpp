/*
 * Looks up members of one parsed JSON object, checks their type and range and returns them as
 * plain C++ values. The typed getters all go through Required, so an absent member and a wrong one
 * end the same way: in Fail, which throws. Object makes a nested reader whose entry name extends
 * its parent's, which is how a message can give the full path to a deep field. Only a pointer to
 * the JSON is kept, so the parsed document must outlive every reader made from it.
 */
#include "engine/audio/SoundFields.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "engine/audio/SoundError.h"

namespace engine {

SoundFields::SoundFields(std::string_view file, std::string entry, const nlohmann::json& value)
    : file_(file), entry_(std::move(entry)), object_(&value) {
  if (!value.is_object()) FailEntry("must be a JSON object, got " + ShowValue(value));
}

// At the root the entry is empty and the key stands alone; inside "layers[1]" the key "envelope"
// gives "layers[1].envelope".
std::string SoundFields::EntryOf(std::string_view key) const {
  return entry_.empty() ? std::string(key) : entry_ + "." + std::string(key);
}

std::string SoundFields::EntryOf(std::string_view key, std::size_t index) const {
  return EntryOf(key) + "[" + std::to_string(index) + "]";
}

void SoundFields::OnlyKnown(std::initializer_list<std::string_view> known) const {
  for (const auto& [key, value] : object_->items()) {
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    std::string list;
    for (const std::string_view k : known)
      list += (list.empty() ? "" : ", ") + std::string(k);
    Fail(key, "is not a known field (known: " + list + ")");
  }
}

bool SoundFields::Has(std::string_view key) const {
  return object_->contains(key);
}

const nlohmann::json& SoundFields::Required(std::string_view key) const {
  const auto it = object_->find(key);
  if (it == object_->end()) Fail(key, "is missing");
  return *it;
}

float SoundFields::Number(std::string_view key, float low, float high) const {
  const nlohmann::json& value = Required(key);
  // Anything that is not a number becomes NaN, so the one isfinite test below refuses wrong types
  // as well.
  const double number = value.is_number() ? value.get<double>() : std::nan("");
  if (!std::isfinite(number) || number < low || number > high)
    Fail(key, "must be a number from " + ShowNumber(low) + " to " + ShowNumber(high) + ", got " +
                  ShowValue(value));
  return static_cast<float>(number);
}

// The fallback is not checked against the range, so a caller can pass a value outside it to mean
// "not set". A member present as null is not absent and is refused.
float SoundFields::Number(std::string_view key, float low, float high, float fallback) const {
  return Has(key) ? Number(key, low, high) : fallback;
}

std::string SoundFields::Text(std::string_view key) const {
  const nlohmann::json& value = Required(key);
  if (!value.is_string()) Fail(key, "must be a text, got " + ShowValue(value));
  return value.get<std::string>();
}

SoundFields SoundFields::Object(std::string_view key) const {
  return SoundFields(file_, EntryOf(key), Required(key));
}

const nlohmann::json& SoundFields::Array(std::string_view key, std::size_t maxItems) const {
  const nlohmann::json& value = Required(key);
  if (!value.is_array() || value.empty() || value.size() > maxItems)
    Fail(key,
         "must be a list of 1 to " + std::to_string(maxItems) + " items, got " + ShowValue(value));
  return value;
}

void SoundFields::Fail(std::string_view key, std::string_view problem) const {
  throw SoundError(file_ + ": " + EntryOf(key) + ": " + std::string(problem));
}

void SoundFields::FailEntry(std::string_view problem) const {
  throw SoundError(file_ + ": " + (entry_.empty() ? "" : entry_ + ": ") + std::string(problem));
}

std::string ShowNumber(double value) {
  std::ostringstream out;
  // The classic locale keeps the decimal point a point. The stream's default six digits also hide
  // float rounding: 0.005f widened to double still shows as 0.005.
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

std::string ShowValue(const nlohmann::json& value) {
  // Lists and objects are described rather than printed: a deeply nested one would be long,
  // and printing it recursive.
  if (value.is_array()) return "a list of " + std::to_string(value.size()) + " items";
  if (value.is_object()) return "an object";
  constexpr std::size_t kLongest = 40;
  // With `replace`, invalid UTF-8 in a text is substituted instead of making dump throw while an
  // error message is being built.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

}  // namespace engine
