/*
 * Loads one language's key-to-text table as the scene starts and answers lookups from it. Awake
 * claims the shared instance and checks the language files; Start then settles the language code,
 * hands it to the canvases and fills the table, and isReady tells waiting texts that they may
 * read. A change of language does not swap the table in place: LangSet stores the new code, and
 * LoadingMap saves and reloads the scene so that the start path runs again. Localized and Language
 * give other code the text and the code without a reference to the manager.
 */
#include "game/localization/LocalizationManager.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/common/Widgets.h"
#include "game/economy/uiManger.h"
#include "game/flow/LiveRecord.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/SaveSystem.h"

namespace game {

// The outer shape is checked before `out` is touched, but a bad item stops the loop with the
// earlier items already in `out`, so callers use it only when the returned error is empty. Items
// count from 0: if the first two items both have the key "a", the error reads: item 1: the key "a"
// is there twice.
std::string ParseLocalizationData(std::string_view text, LocalizationData& out) {
  // The last argument turns exceptions off: broken text gives a discarded value, which the next
  // line turns into an error string.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array())
    return "needs an object with the array \"items\"";
  out.items.clear();
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < doc["items"].size(); ++i) {
    const auto& item = doc["items"][i];
    const std::string where = "item " + std::to_string(i);
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string() ||
        !item.contains("value") || !item["value"].is_string())
      return where + ": needs the strings \"key\" and \"value\"";
    LocalizationItem entry{item["key"].get<std::string>(), item["value"].get<std::string>()};
    if (!seen.insert(entry.key).second)
      return where + ": the key \"" + entry.key + "\" is there twice";
    // `seen` holds its own copy of the key, so the entry can be moved out here.
    out.items.push_back(std::move(entry));
  }
  return "";
}

// Stops at the first file that fails. The parsed items are dropped; LangCodeSet reads the chosen
// file again for its table.
void CheckLanguageFiles(const engine::ContentSource& content) {
  for (const std::string_view name : LocalizationManager::kFiles) {
    const std::string file(name);
    const auto text = content.Read(file);
    if (!text) throw engine::ContentError(content.Describe() + ": " + file + " is missing");
    LocalizationData data;
    if (const std::string error = ParseLocalizationData(*text, data); !error.empty())
      throw engine::ContentError(file + ": " + error);
  }
}

std::size_t LocalizationManager::IndexOf(std::string_view code) {
  for (std::size_t i = 0; i < kCodes.size(); ++i) {
    if (kCodes[i] == code) return i;
  }
  // The place of "English" in kCodes, which must change with that array's order. The comparison is
  // exact, so "korean" also ends up here.
  return 4;
}

void LocalizationManager::Awake() {
  LangCode = world().HasPlatform() ? world().platform().SystemLanguage() : "English";
  // A second manager removes its own object and leaves `instance` with the first, before any file
  // is read.
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  CheckLanguageFiles(world().content());
}

void LocalizationManager::Start() {
  LangCodeSet();
}

void LocalizationManager::LangCodeSet() {
  CurrentInfo* info = world().FindObjectOfType<CurrentInfo>();
  std::string code = "English";
  if (info) {
    std::string& stored = info->data.langCode;
    // "null" marks a record without a choice. `stored` is a reference, so the system language goes
    // into the record in memory, narrowed to a known code: "French" is stored as "English".
    if (stored == "null") {
      stored = std::string(kCodes[IndexOf(LangCode)]);
    }
    code = stored;
  }
  // The stored code is mapped again, so an unknown one shows English while the record keeps what
  // it held.
  const std::size_t index = IndexOf(code);
  // Every interface text is drawn in the face of the language it is written in.
  for (const auto& root : world().roots()) {
    for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>(true))
      canvas->SetLanguage(std::string(kCodes[index]));
  }
  if (startText[2]) widgets::SetText(startText[2].get(), kPrompts[index]);
  // The options panel's language button names the language in use from the start.
  LangButtonSet();
  const std::string& file = jsonfile[index];
  const auto text = world().content().Read(file);
  if (!text) throw engine::ContentError(world().content().Describe() + ": " + file + " is missing");
  LoadLocalizedText(*text, file);
  // These two lookups need the loaded table and so follow it; the prompt in startText[2] comes
  // from kPrompts and does not.
  if (startText[0]) widgets::SetText(startText[0].get(), GetLocalizedValue("title"));
  if (startText[1]) widgets::SetText(startText[1].get(), GetLocalizedValue("subtitle"));
}

void LocalizationManager::LangSet(const std::string& code) {
  SaveData* record = LiveRecord(world());
  if (!record) return;
  // Written before the button refresh and the save, which both read the record later.
  record->langCode = std::string(kCodes[IndexOf(code)]);
  Notice("oploading");
  LangButtonSet();
  // After a cloud load the choice goes into the record the restart reads.
  if (CurrentInfo* info = world().FindObjectOfType<CurrentInfo>()) info->SaveLanguageChoice();
  StartRoutine("LoadingMap", LoadingMap());
}

void LocalizationManager::Notice(const std::string& key) {
  if (uiManger::instance) uiManger::instance->StoreTextChange(key);
}

void LocalizationManager::LangButtonSet() {
  StartRoutine("_LangButtonSet", LangButtonSetRoutine());
}

// Reads the record after the wait, so the button names whichever code is stored by then, or
// English without a record.
engine::Routine LocalizationManager::LangButtonSetRoutine() {
  co_await engine::WaitSeconds{0.01f};
  const SaveData* record = LiveRecord(world());
  const std::size_t index = IndexOf(record ? std::string_view(record->langCode) : "English");
  widgets::SetText(langbutton.get(), kButtonNames[index]);
}

// The new scene loads the new language at its start-up.
engine::Routine LocalizationManager::LoadingMap() {
  // The waits add up to 1.5 s of game time: the panel closes at 0.1 s, the second notice comes at
  // 1.0 s and the reload at 1.5 s.
  co_await engine::WaitSeconds{0.1f};
  if (langPannel) langPannel->SetActive(false);
  co_await engine::WaitSeconds{0.9f};
  Notice("oploadcloud");
  co_await engine::WaitSeconds{0.5f};
  // InstanceReady is false from here, so a text that begins waiting now does not take a value from
  // the outgoing table.
  isReady = false;
  // The battle goes on while the notices show: what it earned since the first save would be
  // lost with the reload.
  if (const SaveData* record = LiveRecord(world())) SaveSystem::SaveGame(world(), *record);
  world().LoadScene("varlan");
}

// The old table is emptied first and isReady is set last, so a text that fails to parse leaves no
// entries and does not raise the flag.
void LocalizationManager::LoadLocalizedText(std::string_view text, std::string_view file) {
  localizedText.clear();
  LocalizationData data;
  if (const std::string error = ParseLocalizationData(text, data); !error.empty())
    throw engine::ContentError(std::string(file) + ": " + error);
  for (auto& item : data.items)
    localizedText[item.key] = std::move(item.value);
  isReady = true;
}

// An unknown key gives the visible missing text, not an empty string.
std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
  const auto it = localizedText.find(std::string(key));
  return it == localizedText.end() ? missingTextString : it->second;
}

// Before the table is loaded it is empty, so a key gets the same missing text as when there is no
// manager.
std::string Localized(engine::World& world, std::string_view key) {
  (void)world;
  if (!LocalizationManager::instance) return std::string(LocalizationManager::kMissingText);
  return LocalizationManager::instance->GetLocalizedValue(key);
}

// Goes through IndexOf, so a record still holding "null" reads as English.
std::string Language(engine::World& world) {
  if (const CurrentInfo* info = world.FindObjectOfType<CurrentInfo>()) {
    return std::string(
        LocalizationManager::kCodes[LocalizationManager::IndexOf(info->data.langCode)]);
  }
  return "English";
}

std::string DayLabel(std::string_view word, int number, std::string_view langCode) {
  const std::string n = std::to_string(number);
  std::string out(word);
  // A slot wins over the language rule, so a Korean word with "{0}" gets its number once. The
  // first slot alone is filled; 3 is the length of "{0}".
  if (const std::size_t slot = out.find("{0}"); slot != std::string::npos)
    return out.replace(slot, 3, n);
  if (langCode == "Korean" || langCode == "Japanese") return n + " " + out;
  return out + " " + n;
}

}  // namespace game
