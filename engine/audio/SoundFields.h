#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Checked access to the members of one JSON object in a sound file. Every problem throws a
// SoundError whose message reads "<file>: <entry>.<field>: <what is wrong>", for example
// "sounds/coin.json: layers[1].envelope.release: must be a number from 0.005 to 30, got -1".
class SoundFields {
 public:
  SoundFields(std::string_view file, std::string entry, const nlohmann::json& value);

  const std::string& file() const { return file_; }
  const std::string& entry() const { return entry_; }
  // The entry name of a member or of an item of an array member, for nested readers.
  std::string EntryOf(std::string_view key) const;
  std::string EntryOf(std::string_view key, std::size_t index) const;

  // Refuses members outside `known`, so a misspelt field is not silently ignored.
  void OnlyKnown(std::initializer_list<std::string_view> known) const;
  bool Has(std::string_view key) const;

  // A finite number from `low` to `high`; the second form gives `fallback` when it is absent.
  float Number(std::string_view key, float low, float high) const;
  float Number(std::string_view key, float low, float high, float fallback) const;
  std::string Text(std::string_view key) const;
  SoundFields Object(std::string_view key) const;
  // An array of 1 to `maxItems` items.
  const nlohmann::json& Array(std::string_view key, std::size_t maxItems) const;
  const nlohmann::json& Required(std::string_view key) const;

  [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;
  [[noreturn]] void FailEntry(std::string_view problem) const;

 private:
  std::string file_;
  std::string entry_;
  const nlohmann::json* object_ = nullptr;
};

// A number as the messages show it: "0.005", "30", "-1".
std::string ShowNumber(double value);
// A JSON value as a message quotes it: a number or text cut short when long, or what kind of
// list or object it is.
std::string ShowValue(const nlohmann::json& value);

}  // namespace engine
