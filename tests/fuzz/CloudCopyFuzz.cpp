// Feeds arbitrary text to the reader of a cloud copy or an import file, with its repair from the
// starting record. It must never crash, must say why it refuses, and every record it accepts
// must be one the save file keeps as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/StartRecord.h"
#include "game/services/CloudCopy.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const game::SaveData start =
      game::ReadStartRecord(fuzz::ContentFile(std::string(game::kStartRecordFile))).value();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Log log;
  log.SetEchoToStderr(false);
  std::string problem;
  const auto record = game::ReadCloudCopy(text, start, log, &problem);
  if (!record) {
    if (problem.empty()) __builtin_trap();
    return 0;
  }
  const auto again = game::SaveSystem::FromFileBytes(game::SaveSystem::ToFileBytes(*record));
  if (!again || !(*again == *record)) __builtin_trap();
  return 0;
}
