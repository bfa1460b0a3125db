// Feeds arbitrary text to the headless runner's script reader. It must never crash, must name
// the line of a refusal, and the actions it accepts never go back in time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const castle::ScriptResult result = castle::ParseScript(text);
  if (!result.error.empty()) {
    if (result.errorLine < 1) __builtin_trap();
    return 0;
  }
  double last = 0.0;
  for (const castle::ScriptAction& a : result.actions) {
    if (!(a.at >= last) || a.line < 1) __builtin_trap();
    last = a.at;
  }
  return 0;
}
