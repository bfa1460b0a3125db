/*
 * Works out the start language and its texts without a running LocalizationManager. ReadStartTexts
 * gathers them into a plain value, and SpeakStartTexts applies that value to the objects under a
 * root, so the reading can be done before those objects exist.
 */
#include "game/localization/StartTexts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/common/Widgets.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/persistence/SaveRecovery.h"
#include "game/persistence/SaveSystem.h"

namespace game {

StartTexts ReadStartTexts(engine::World& world) {
  // As LocalizationManager picks it: a record that has not chosen yet says "null".
  std::string code = SavedLanguage(SaveSystem::SavePath(world.platform())).value_or("null");
  if (code == "null") code = world.platform().SystemLanguage();
  const std::size_t index = LocalizationManager::IndexOf(code);
  StartTexts out;
  out.language = std::string(LocalizationManager::kCodes[index]);
  const auto text = world.content().Read(std::string(LocalizationManager::kFiles[index]));
  LocalizationData data;
  // A missing or broken file is no error here, unlike in LocalizationManager: the language is
  // still returned, with no table.
  if (!text || !ParseLocalizationData(*text, data).empty()) return out;
  // Created only after the parse succeeded, so a table that is present comes from a complete file.
  auto& table = out.table.emplace();
  for (auto& item : data.items)
    table[item.key] = std::move(item.value);
  return out;
}

void SpeakStartTexts(engine::GameObject& root, const StartTexts& texts) {
  for (engine::Canvas* canvas : root.GetComponentsInChildren<engine::Canvas>(true))
    canvas->SetLanguage(texts.language);
  // The canvases already have their language by now; without a table only the texts are left
  // alone.
  if (!texts.table) return;
  for (LocalizedText* localized : root.GetComponentsInChildren<LocalizedText>(true)) {
    const auto it = texts.table->find(localized->key);
    widgets::SetText(&localized->gameObject(),
                     it == texts.table->end() ? LocalizationManager::kMissingText : it->second);
  }
}

}  // namespace game
