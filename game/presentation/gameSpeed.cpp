/*
 * Applies the saved game speed to the world on waking and lets the button step through the speeds.
 * A press sets the world's speed first, then saves it and redraws the label from the world, so the
 * label shows the speed in force even when saving fails. Load answers 1 for whatever it cannot
 * use.
 */
#include "game/presentation/gameSpeed.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/common/Widgets.h"
#include "game/flow/soundManger.h"

namespace game {

namespace {

constexpr std::size_t kMaxFileBytes = 4096;

std::filesystem::path FileOf(const engine::World& world) {
  return world.platform().DataDirectory() / gameSpeed::kFile;
}

}  // namespace

// Set when the scene is built, so that its very first frame runs at the saved speed.
void gameSpeed::Awake() {
  world().SetSpeed(Load(world()));
}

void gameSpeed::Start() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { SpeedChange(); });
  Show();
}

void gameSpeed::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(label);
}

void gameSpeed::SpeedChange() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  // With a maximum of 3, 1 leads to 2, 2 to 3, and 3 % 3 + 1 back to 1.
  const int next = world().Speed() % engine::World::kMaxSpeed + 1;
  world().SetSpeed(next);
  if (!Save(world(), next)) world().log().Write("the game speed could not be saved");
  Show();
}

void gameSpeed::Show() {
  widgets::SetText(label.get(), "x" + std::to_string(world().Speed()));
}

int gameSpeed::Load(const engine::World& world) {
  if (!world.HasPlatform()) return 1;
  const auto text = engine::files::ReadAll(FileOf(world), kMaxFileBytes);
  if (!text) return 1;
  // The false turns exceptions off: broken text gives a discarded value, which the object test
  // below refuses.
  const auto value = nlohmann::json::parse(*text, nullptr, false);
  if (!value.is_object()) return 1;
  const auto it = value.find("gameSpeed");
  if (it == value.end() || !it->is_number_integer()) return 1;
  // Read as 64 bits and checked before narrowing, so a huge number cannot wrap into the valid
  // range.
  const auto speed = it->get<std::int64_t>();
  return speed >= 1 && speed <= engine::World::kMaxSpeed ? static_cast<int>(speed) : 1;
}

bool gameSpeed::Save(engine::World& world, int speed) {
  if (!world.HasPlatform()) return false;
  const std::string text = nlohmann::json{{"gameSpeed", speed}}.dump() + "\n";
  return engine::files::ReplaceAtomically(FileOf(world), text);
}

}  // namespace game
