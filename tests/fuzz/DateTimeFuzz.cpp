// Feeds arbitrary text to the date-time reader of every language (the save keeps its times as
// the culture's text). It must never crash, and a time it reads must read back from its own text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Culture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string_view culture :
       {"Korean", "Japanese", "Spanish", "ChineseSimplified", "English", "French"}) {
    const auto time = engine::ParseDateTime(text, culture);
    if (!time) continue;
    const auto again = engine::ParseDateTime(engine::FormatDateTime(*time, culture), culture);
    if (!again || !(*again == *time)) __builtin_trap();
  }
  return 0;
}
