/*
 * Checks how the game picks its language, switches it and fills its texts, on a scene built anew
 * for each case. A test sets the system language or the stored code first, loads or builds the
 * scene, lets the short delays run out and reads the texts off the objects. Removing the save
 * folder between cases matters, since a stored code takes precedence over the system language.
 * Objects added through extra are built again with the scene, so they also exist after a reload.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Text.h"
#include "game/localization/LocalBold.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/LocalizedTextOne.h"
#include "game/localization/LocalizedTextTwo.h"
#include "game/persistence/SaveSystem.h"
#include "tests/game/support/PresentationScene.h"

namespace game::testing {
namespace {

using Localization = PresentationScene;

// The object must carry a Text component.
std::string TextOf(const engine::GameObject* object) {
  return object->GetComponent<engine::Text>()->text;
}

// A missing object gives a readable text in place of a null, so the failed comparison names the
// path.
std::string TextOf(engine::World& world, std::string_view path) {
  const engine::GameObject* object = world.Find(path);
  return object ? TextOf(object) : "(no object " + std::string(path) + ")";
}

// Each file holds the tap prompt of its own language, so it tells which file was loaded.
std::string LoadedPrompt() {
  return LocalizationManager::instance->GetLocalizedValue("tapscreen");
}

TEST_F(Localization, FirstRunTakesTheSystemLanguageWhenTheGameHasItElseEnglish) {
  struct Case {
    const char* system;
    const char* code;
    const char* button;
    const char* prompt;
  };
  // French has no file and falls back to English. Traditional Chinese does too: it is not taken
  // for the simplified form.
  for (const Case& c :
       {Case{"French", "English", "English", "Tap the screen!"},
        Case{"Korean", "Korean", "한 국 어", "화면을 터치하세요!"},
        Case{"ChineseSimplified", "ChineseSimplified", "中文 (简体)", "请点击画面！"},
        Case{"ChineseTraditional", "English", "English", "Tap the screen!"}}) {
    std::filesystem::remove_all(dir);  // a first run has no save file
    // Has to be set before Load, where the first run chooses its language.
    systemLanguage = c.system;
    Load();
    LocalizationManager::instance->LangButtonSet();
    // The button's text is filled in shortly after LangButtonSet, not within the call.
    Seconds(0.05);
    EXPECT_EQ(record().langCode, c.code) << c.system;
    EXPECT_EQ(LoadedPrompt(), c.prompt) << c.system;
    EXPECT_EQ(TextOf(world, "LangButton"), c.button) << c.system;
  }
}

TEST_F(Localization, AStoredCodeWinsOverTheSystemLanguageAndAnUnknownOneReadsEnglish) {
  struct Case {
    const char* stored;
    const char* prompt;
    const char* button;
  };
  // Differs from both stored codes, so neither result can come from the system language.
  systemLanguage = "Korean";
  for (const Case& c : {Case{"Japanese", "画面をタップしましょう！", "日本語"},
                        Case{"Esperanto", "Tap the screen!", "English"}}) {
    std::filesystem::remove_all(dir);
    // Builds a scene just to get a record to edit and save; the Load after it then starts from
    // that file like a later run of the game.
    Build();
    record().langCode = c.stored;
    SaveSystem::SaveGame(world, record());
    Load();
    LocalizationManager::instance->LangButtonSet();
    Seconds(0.05);
    // The unknown code stays in the record although the English texts are used.
    EXPECT_EQ(record().langCode, c.stored) << "the stored code is kept";
    EXPECT_EQ(LoadedPrompt(), c.prompt) << c.stored;
    EXPECT_EQ(TextOf(world, "LangButton"), c.button) << c.stored;
  }
}

TEST_F(Localization, ASwitchSavesBeforeTheReloadAndTheReloadedSceneSpeaksTheNewLanguage) {
  // The title is made with each scene, so after the reload it is a new object that has to look up
  // its text again.
  extra = [](engine::World& w) {
    auto& title = w.CreateObject("Title");
    title.AddComponent<engine::Text>("scene title");
    title.AddComponent<LocalizedText>().key = "title";
  };
  struct Case {
    const char* chosen;
    const char* stored;
    const char* button;
    const char* prompt;
    const char* title;
  };
  Load();
  // The second switch starts from Spanish, so ending in English is a real change and not the
  // starting state.
  for (const Case& c :
       {Case{"Spanish", "Spanish", "Español", "¡Toca la pantalla!", "Defensa del Castillo"},
        Case{"French", "English", "English", "Tap the screen!", "Castle Defence"}}) {
    // The handle turns false once its object is destroyed, which is how the test tells when the
    // old scene is gone.
    const engine::Handle<LocalizationManager> before = LocalizationManager::instance;
    before->LangSet(c.chosen);
    const auto onDisk = SaveSystem::LoadGame(world);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->langCode, c.stored) << "saved at once, before the reload";

    // The waits add up from the switch: the button has changed by 0.05 s, the panel is closed by
    // 0.15 s, the old scene still stands at 1.35 s and is gone by 1.65 s.
    Seconds(0.05);
    EXPECT_EQ(TextOf(world, "LangButton"), c.button);
    Seconds(0.1);
    EXPECT_FALSE(world.Find("LangPannel")->activeSelf());
    Seconds(1.2);
    EXPECT_TRUE(before) << "the scene waits 1.5 s before it reloads";
    Seconds(0.3);
    EXPECT_FALSE(before) << "the scene was reloaded";
    // The reload brings a new manager, which must be ready before its table is read.
    ASSERT_TRUE(LocalizationManager::InstanceReady());
    EXPECT_EQ(record().langCode, c.stored);
    EXPECT_EQ(LoadedPrompt(), c.prompt);
    EXPECT_EQ(TextOf(world, "Title"), c.title);
  }
}

TEST_F(Localization, KeyedTextsKeepTheirSceneTextUntilTheTableIsReady) {
  Load();
  // Put back by hand, as Load has already filled the table; the texts added below then find it not
  // ready.
  LocalizationManager::instance->isReady = false;
  auto make = [this](const char* name, const char* key) {
    auto& object = world.CreateObject(name);
    object.AddComponent<engine::Text>("scene text");
    object.AddComponent<LocalizedText>().key = key;
  };
  make("Known", "title");
  make("Unknown", "no such key");
  // Several frames show that the texts go on waiting and neither give up nor take the fallback
  // text early.
  Frames(3);
  EXPECT_EQ(TextOf(world, "Known"), "scene text");
  LocalizationManager::instance->isReady = true;
  Frames(1);
  EXPECT_EQ(TextOf(world, "Known"), "Castle Defence");
  // Once the table is ready, a key it lacks shows a fixed notice and no longer the scene's text.
  EXPECT_EQ(TextOf(world, "Unknown"), "Localized text not found");
}

// As a costume card's "Owned" label, hidden by its card before the table is ready and shown
// once the costume is bought.
TEST_F(Localization, AKeyedTextHiddenWhileWaitingTakesItsValueWhenShownAgain) {
  Load();
  LocalizationManager::instance->isReady = false;
  auto& object = world.CreateObject("Owned");
  object.AddComponent<engine::Text>("");
  object.AddComponent<LocalizedText>().key = "title";
  Frames(1);
  // Hidden while its text still waits. The table gets ready during the hidden frames, so the wait
  // has to be taken up again when the object is shown.
  object.SetActive(false);
  LocalizationManager::instance->isReady = true;
  Frames(2);
  object.SetActive(true);
  Frames(1);
  EXPECT_EQ(TextOf(world, "Owned"), "Castle Defence");
}

// Value lines of the upgrade and relic panels, on objects named after their case.
class ValueLines : public PresentationScene {
 protected:
  // Serves both kinds of line, which share upNumber and key. It is static so that the scene
  // builders can call it without holding the test object.
  template <class Line>
  static void Add(engine::World& w, const std::string& name, int number, const std::string& key) {
    auto& object = w.CreateObject(name);
    object.AddComponent<engine::Text>("scene text");
    auto& line = object.AddComponent<Line>();
    line.upNumber = number;
    line.key = key;
  }
  // Takes the label from the loaded table, so the expected text follows the language in use.
  std::string Label(const std::string& key) {
    return LocalizationManager::instance->GetLocalizedValue(key);
  }
};

TEST_F(ValueLines, UpgradeLinesShowTheValueOfTheSavedLevel) {
  struct Case {
    int upgrade;
    int level;
    const char* value;  // after the label; empty: the scene text stays
  };
  // The values follow from level times step: 10, 5, 100, 0.1 %, 0.2 %, 5 and 0.1 % for upgrades 0
  // to 6. Upgrade 4 at level 37 thus gives 7.4 %. Upgrade 7 has no value and must leave the text
  // alone.
  const Case cases[] = {{0, 37, " 370"},    {1, 37, " 185"}, {2, 37, " 3700"},   {3, 37, " +3.7 %"},
                        {4, 37, " +7.4 %"}, {5, 12, " 60"},  {6, 25, " +2.5 %"}, {7, 5, ""}};
  extra = [&cases](engine::World& w) {
    // The remainder gives upgrade 7 the existing key upvalue0, so its unchanged text cannot be
    // blamed on a missing key.
    for (const Case& c : cases)
      Add<LocalizedTextOne>(w, "Up" + std::to_string(c.upgrade), c.upgrade,
                            "upvalue" + std::to_string(c.upgrade % 7));
  };
  Build();
  // The levels go in after Build but before the first frame, ahead of the moment when the lines
  // read them.
  for (const Case& c : cases)
    record().level[static_cast<std::size_t>(c.upgrade)] = c.level;
  Frames(1);
  EXPECT_EQ(TextOf(world, "Up0"), "scene text") << "the lines wait 0.1 s";
  Seconds(0.1);
  for (const Case& c : cases) {
    const std::string expected = *c.value ? Label("upvalue" + std::to_string(c.upgrade)) + c.value
                                          : std::string("scene text");
    EXPECT_EQ(TextOf(world, "Up" + std::to_string(c.upgrade)), expected) << "upgrade " << c.upgrade;
  }

  // Changing the record does not refresh a line by itself; LevelUp does, and 38 times 0.2 gives
  // 7.6.
  record().level[4] = 38;
  auto* line = world.Find("Up4")->GetComponent<LocalizedTextOne>();
  line->LevelUp();
  Seconds(0.1);
  EXPECT_EQ(TextOf(world, "Up4"), Label("upvalue4") + " +7.6 %") << "a purchase refreshes it";
  EXPECT_FLOAT_EQ(line->num, 7.6f);
}

TEST_F(ValueLines, RelicLinesShowTheBonusOfTheSavedLevelInTheChosenLanguage) {
  struct Case {
    int relic;
    int level;
    const char* english;
    const char* spanish;
  };
  // The steps per level are 2, 0.5 %, 1 and then 0.5 % for relics 3 to 5. Percentages keep one
  // decimal even when whole, as in 10.0 for level 20, and Spanish writes it with a comma. Relic 6
  // has no value.
  const Case cases[] = {{0, 12, " +24", " +24"},
                        {1, 3, " +1.5 %", " +1,5 %"},
                        {2, 7, " +7", " +7"},
                        {3, 9, " +4.5 %", " +4,5 %"},
                        {4, 1, " +0.5 %", " +0,5 %"},
                        {5, 20, " +10.0 %", " +10,0 %"},
                        {6, 4, "", ""}};
  extra = [&cases](engine::World& w) {
    for (const Case& c : cases)
      Add<LocalizedTextTwo>(w, "Relic" + std::to_string(c.relic), c.relic,
                            "relicvalue" + std::to_string(c.relic % 6));
  };
  for (const char* language : {"English", "Spanish"}) {
    // Each language starts without a save, so nothing carries over from the round before.
    std::filesystem::remove_all(dir);
    Build();
    record().langCode = language;
    // Makes room for index 6, which the loop below writes.
    record().relicsLevel.resize(7, 0);
    for (const Case& c : cases)
      record().relicsLevel[static_cast<std::size_t>(c.relic)] = c.level;
    Frames(1);
    Seconds(0.1);
    for (const Case& c : cases) {
      const char* value = std::string_view(language) == "English" ? c.english : c.spanish;
      const std::string expected =
          *value ? Label("relicvalue" + std::to_string(c.relic)) + value : "scene text";
      EXPECT_EQ(TextOf(world, "Relic" + std::to_string(c.relic)), expected)
          << language << " relic " << c.relic;
    }
  }
}

TEST_F(Localization, BoldStaysOnlyOnAKoreanDeviceWhateverTheChosenLanguage) {
  extra = [](engine::World& w) {
    auto& label = w.CreateObject("Label");
    label.AddComponent<engine::Text>("label").bold = true;
    label.AddComponent<LocalBold>();
  };
  struct Case {
    const char* system;
    const char* chosen;
    bool bold;
  };
  // The device and the chosen language are crossed in the first two cases, so the result shows
  // which of them decides: Korean as the chosen language does not keep the bold.
  for (const Case& c : {Case{"Korean", "English", true}, Case{"English", "Korean", false},
                        Case{"Japanese", "Japanese", false}}) {
    std::filesystem::remove_all(dir);
    // The device language is set before Build, so it is in place when the label's component
    // starts.
    systemLanguage = c.system;
    Build();
    record().langCode = c.chosen;
    Frames(1);
    EXPECT_EQ(world.Find("Label")->GetComponent<engine::Text>()->bold, c.bold) << c.system;
  }
}

}  // namespace
}  // namespace game::testing
