// Feeds arbitrary text to the readers of the content tables that a mod's folder may hold; the
// first byte picks the reader: the starting record, the physics layers, a sound, an animation
// clip, an animator controller. None may crash: a refused file throws or answers with the
// reason, and a starting record that is accepted is one the save keeps as it is.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/SoundReader.h"
#include "engine/core/Content.h"
#include "engine/physics/LayerMatrix.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/StartRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const engine::ContentSource content =
      engine::ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content");
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    switch (data[0] % 5) {
      case 0: {
        std::string error;
        const auto record = game::ReadStartRecord(text, &error);
        if (!record) {
          if (error.empty()) __builtin_trap();
          break;
        }
        const auto again = game::SaveSystem::FromFileBytes(game::SaveSystem::ToFileBytes(*record));
        if (!again || !(*again == *record)) __builtin_trap();
        break;
      }
      case 1: {
        engine::LayerMatrix matrix;
        std::string error;
        if (!matrix.Load(text, error) && error.empty()) __builtin_trap();
        break;
      }
      case 2:
        engine::ReadSound("sounds/fuzz.json", text);
        break;
      case 3:
        engine::ParseAnimationClip(text, "anim/fuzz.clip.json");
        break;
      case 4:
        engine::ParseAnimatorController(text, "anim/fuzz.controller.json", content);
        break;
    }
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
  }
  return 0;
}
