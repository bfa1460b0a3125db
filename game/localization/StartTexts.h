#pragma once

#include <optional>
#include <string>
#include <unordered_map>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The texts the game's start will show, read before its scene is built (for the logo shown
// meanwhile): the language it will speak, the save's choice or else the system's, and that
// language's table.
struct StartTexts {
  std::string language;  // one of LocalizationManager::kCodes
  // Nothing when the language file does not load: texts then keep their scene text.
  std::optional<std::unordered_map<std::string, std::string>> table;
};

// Reads them without writing or logging anything.
StartTexts ReadStartTexts(engine::World& world);

// Gives the canvases under `root` the language and its localized texts their values, as the
// scene's LocalizationManager and LocalizedText do once they run.
void SpeakStartTexts(engine::GameObject& root, const StartTexts& texts);

}  // namespace game
