// Feeds arbitrary text to the scene reader as an object file of the battle scene, with every
// component reader of the game. It must never crash: a file it refuses throws with the reason.
// The objects are built as templates, so that no component wakes and only the readers run.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "game/scene/DefenderReaders.h"
#include "game/scene/EconomyReaders.h"
#include "game/scene/EngineReaders.h"
#include "game/scene/FlowReaders.h"
#include "game/scene/GameReaders.h"
#include "game/scene/ItemReaders.h"
#include "game/scene/LookReaders.h"
#include "game/scene/Prefab.h"
#include "game/scene/PresentationReaders.h"
#include "game/scene/QuestReaders.h"
#include "game/scene/ServiceReaders.h"

namespace {

game::PrefabBuilder Builder() {
  game::PrefabBuilder builder;
  game::RegisterEngineReaders(builder);
  game::RegisterGameReaders(builder);
  game::RegisterPresentationReaders(builder);
  game::RegisterLookReaders(builder);
  game::RegisterEconomyReaders(builder);
  game::RegisterItemReaders(builder);
  game::RegisterDefenderReaders(builder);
  game::RegisterQuestReaders(builder);
  game::RegisterFlowReaders(builder);
  game::RegisterServiceReaders(builder);
  builder.SetLayers({{"Default", 0}, {"monster", 8}});
  return builder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const game::PrefabBuilder builder = Builder();
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("scene-fuzz-" + std::to_string(::getpid()));
  static engine::ManualClock clock{engine::LocalDateTime::FromFields(2026, 12, 23).value()};
  static engine::Platform platform(folder, clock, "English");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::World world;
  world.log().SetEchoToStderr(false);
  world.SetPlatform(&platform);
  world.SetContent(engine::ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content"));
  world.AddSystem<engine::PhysicsWorld>();
  try {
    builder.BuildText(world, text, "scenes/fuzz.json", nullptr, true);
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
  }
  return 0;
}
