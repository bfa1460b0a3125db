// Feeds arbitrary text to the language-file reader. It must never crash, and a file it accepts
// holds each key once.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "game/localization/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::LocalizationData out;
  if (!game::ParseLocalizationData(text, out).empty()) return 0;
  std::set<std::string> keys;
  for (const auto& item : out.items)
    if (!keys.insert(item.key).second) __builtin_trap();
  return 0;
}
