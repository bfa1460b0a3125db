/*
 * Takes the label boxes from the varlan scene and the texts from the language files, and lays out
 * each pair at a fixed 11 pixels. The scene supplies the key, the box size, the weight, the
 * wrapping and the alignment, and the file supplies the words. Changing a translation or a box can
 * therefore fail this test without any change to code.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

using BuffLabels = GameWorld;

// The names under the buff toggles and the boxes stay readable in every language: each fits its
// box, on two lines where it must, at no less than 11 of the 12 pixels the screen is laid out in.
TEST_F(BuffLabels, EveryLabelFitsAtAReadableSizeInAllFiveLanguages) {
  InstallGame(world);
  world.LoadSceneNow("varlan");
  const engine::GameObject* buffs = world.Find("Canvas/Buffs");
  ASSERT_NE(buffs, nullptr);
  // The font library gets its own log with the echo off, which keeps its messages out of the test
  // output.
  engine::Log log;
  log.SetEchoToStderr(false);
  engine::FontLibrary fonts(log, nullptr);
  constexpr int kReadable = 11;
  int checked = 0;
  for (std::size_t code = 0; code < LocalizationManager::kCodes.size(); ++code) {
    const std::string language(LocalizationManager::kCodes[code]);
    // A fresh table for each language, so a text of the previous one cannot stand in for a missing
    // key.
    LocalizationData texts;
    const auto file = world.content().Read("lang/" + language + ".json");
    ASSERT_TRUE(file.has_value()) << language;
    ASSERT_EQ(ParseLocalizationData(*file, texts), "") << language;
    for (std::size_t i = 0; i < buffs->ChildCount(); ++i) {
      const engine::GameObject* label = buffs->Child(i).Find("Label");
      ASSERT_NE(label, nullptr) << buffs->Child(i).name();
      const auto* text = label->GetComponent<engine::Text>();
      const auto* key = label->GetComponent<LocalizedText>();
      const auto* rect = label->GetComponent<engine::RectTransform>();
      ASSERT_TRUE(text && key && rect) << buffs->Child(i).name();
      std::string value;
      // The search does not stop at a match, so the last of several equal keys counts. A missing
      // key leaves the value empty and ends the test below.
      for (const auto& item : texts.items)
        if (item.key == key->key) value = item.value;
      ASSERT_FALSE(value.empty()) << language << " " << key->key;
      engine::Font* font = fonts.Get(language, text->bold, kReadable);
      ASSERT_NE(font, nullptr);
      const std::u32string chars = engine::DecodeUtf8(value);
      const engine::TextLayout layout =
          engine::LayoutText(fonts, *font, chars, rect->sizeDelta, text->wrap, text->alignment);
      EXPECT_TRUE(engine::Fits(layout, rect->sizeDelta)) << language << ": " << value;
      // The layout above is forced to 11 pixels whatever the component allows, so the component's
      // own upper size has to reach 11 too.
      EXPECT_GE(text->maxSize, kReadable);
      ++checked;
    }
  }
  // Five languages times eight labels. Without this count, a scene with no labels would pass by
  // checking nothing.
  EXPECT_EQ(checked, 5 * 8);
}

}  // namespace
}  // namespace game::testing
