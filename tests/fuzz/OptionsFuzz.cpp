// Feeds arbitrary command lines to the option reader, the arguments split at zero bytes, and
// the text of --clock to its reader. Neither may crash, and a refused line says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  std::size_t from = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == '\0') {
      args.push_back(text.substr(from, at - from));
      from = at + 1;
    }
  }
  const castle::OptionsResult result = castle::ParseOptions(args);
  if (result.error.empty() && result.options.fps < 1) __builtin_trap();
  if (const auto clock = castle::ParseClockText(text); clock && clock->Year() < 1) __builtin_trap();
  return 0;
}
