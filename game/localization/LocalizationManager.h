#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

struct LocalizationItem {
  std::string key;
  std::string value;
};

struct LocalizationData {
  std::vector<LocalizationItem> items;
};

// Picks the language, loads its file and answers text lookups.
class LocalizationManager : public engine::Behaviour<LocalizationManager> {
 public:
  // The five languages in the order of the language files.
  static constexpr std::array<std::string_view, 5> kCodes = {"Korean", "Japanese", "Spanish",
                                                             "ChineseSimplified", "English"};
  static constexpr std::array<std::string_view, 5> kButtonNames = {"한 국 어", "日本語", "Español",
                                                                   "中文 (简体)", "English"};
  static constexpr std::array<std::string_view, 5> kPrompts = {
      "화면을 터치하세요!", "画面をタップしましょう！", "¡Toca la pantalla!", "请点击画面！",
      "Tap the screen!"};

  static inline engine::Handle<LocalizationManager> instance;

  std::unordered_map<std::string, std::string> localizedText;
  bool isReady = false;
  static constexpr std::string_view kMissingText = "Localized text not found";
  std::string missingTextString = std::string(kMissingText);
  std::string LangCode;
  engine::Handle<engine::GameObject> langbutton;
  engine::Handle<engine::GameObject> langPannel;
  std::array<engine::Handle<engine::GameObject>, 3> startText;
  // Content paths of the five language files, in the order of kCodes.
  static constexpr std::array<std::string_view, 5> kFiles = {
      "lang/Korean.json", "lang/Japanese.json", "lang/Spanish.json", "lang/ChineseSimplified.json",
      "lang/English.json"};
  std::array<std::string, 5> jsonfile = {std::string(kFiles[0]), std::string(kFiles[1]),
                                         std::string(kFiles[2]), std::string(kFiles[3]),
                                         std::string(kFiles[4])};

  int ExecutionOrder() const override { return -90; }
  void Awake() override;
  void Start() override;

  std::string GetLocalizedValue(std::string_view key) const;
  bool GetIsReady() const { return isReady; }

  // Switches to the language of `code` ("English" for any but the other four): stores it in the
  // record, refreshes the button, saves and reloads the game scene, which then speaks it.
  void LangSet(const std::string& code);
  // Shows the chosen language's name on the language button, after a short wait.
  void LangButtonSet();
  // The shared instance has its table loaded.
  static bool InstanceReady() { return instance && instance->isReady; }

  // Loads the language file text into the table; throws engine::ContentError naming the file
  // and the entry when it does not parse or repeats a key.
  void LoadLocalizedText(std::string_view text, std::string_view file);

  // The index in kCodes of a code, English for anything else.
  static std::size_t IndexOf(std::string_view code);

 private:
  void LangCodeSet();
  // The store notice with the text of `key`.
  void Notice(const std::string& key);
  engine::Routine LangButtonSetRoutine();
  engine::Routine LoadingMap();
};

// Reads a language file: {"items":[{"key":...,"value":...}, ...]}. Returns the error, or "".
std::string ParseLocalizationData(std::string_view text, LocalizationData& out);

// Reads every language file, as the scene's manager wakes, so that a missing or broken one stops
// the start as any broken content file does, not only once a player picks its language. Throws
// engine::ContentError naming the file and the entry.
void CheckLanguageFiles(const engine::ContentSource& content);

}  // namespace game
