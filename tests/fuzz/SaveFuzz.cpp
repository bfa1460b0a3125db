// Feeds arbitrary bytes to the save-file reader. It must never crash, and every record it
// accepts must write a file that reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/persistence/SaveSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  game::SaveError error;
  const auto record = game::SaveSystem::FromFileBytes(bytes, &error);
  if (!record) {
    if (error.kind == game::SaveError::Kind::kNone || error.message.empty()) __builtin_trap();
    return 0;
  }
  const auto again = game::SaveSystem::FromFileBytes(game::SaveSystem::ToFileBytes(*record));
  if (!again || !(*again == *record)) __builtin_trap();
  return 0;
}
