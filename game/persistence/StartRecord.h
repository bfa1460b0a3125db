#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/persistence/SaveData.h"

namespace game {

// The record a new player starts with, kept in the content as this file.
inline constexpr std::string_view kStartRecordFile = "start_record.json";

// Reads the starting record from its JSON text. Every member must be there, and every list the
// game indexes must hold at least the entries it indexes; the error names the file and the
// member.
std::optional<SaveData> ReadStartRecord(std::string_view text, std::string* error = nullptr);

// Lists the game indexes and how many entries it reads of each (the soldier, pet and accessory
// lists one per kind, the costume lists one per bonus slot).
struct ListMinimum {
  std::string_view key;
  std::size_t entries = 0;
};
std::span<const ListMinimum> IndexedListMinimums();

}  // namespace game
