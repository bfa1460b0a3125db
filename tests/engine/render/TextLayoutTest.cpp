/*
 * Checks the way of text from finding a font file, through laying out lines, to drawing single
 * glyphs, using the fonts installed on the machine. The font tests ask for faces by language and
 * count log lines to see what was reported missing. The layout tests go through one fixture that
 * decodes the text, fetches a font and lays the text out in a box of chosen width. Only the glyph
 * test needs a renderer; the other libraries are built with a null one. The last test decodes
 * UTF-8 and needs no font.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

namespace {

// The first character of every line.
std::u32string LineStarts(const engine::TextLayout& layout) {
  std::u32string starts;
  // No line starts at -1 in the layouts used here, so the first glyph counts as a line start.
  float lastY = -1.0f;
  for (const auto& g : layout.glyphs) {
    // Relies on the glyphs of a line following one another with exactly the same y.
    if (g.y != lastY) starts.push_back(g.ch);
    lastY = g.y;
  }
  return starts;
}

TEST(Fonts, EachCjkLanguageHasItsOwnRegionalFace) {
  const auto jp = engine::FindFontFile(engine::FontLibrary::FamilyFor("Japanese"), false);
  const auto sc = engine::FindFontFile(engine::FontLibrary::FamilyFor("ChineseSimplified"), false);
  const auto kr = engine::FindFontFile(engine::FontLibrary::FamilyFor("Korean"), false);
  const auto latin = engine::FindFontFile(engine::FontLibrary::FamilyFor("Spanish"), false);
  ASSERT_TRUE(jp && sc && kr && latin) << "fonts-noto-cjk and fonts-dejavu-core are needed";
  // The faces live in one collection; what tells them apart is the index.
  EXPECT_NE(std::make_pair(jp->path, jp->index), std::make_pair(sc->path, sc->index));
  EXPECT_NE(std::make_pair(kr->path, kr->index), std::make_pair(sc->path, sc->index));
  // An unknown family must give nothing, not some other face in its place.
  EXPECT_FALSE(engine::FindFontFile("No Such Family Anywhere", false).has_value());
  const auto bold = engine::FindFontFile("DejaVu Sans", true);
  ASSERT_TRUE(bold.has_value());
  EXPECT_TRUE(bold->bold);
}

TEST(Fonts, AMissingFaceIsReportedOnceAndFallsBackToLatin) {
  engine::Log log;
  log.SetEchoToStderr(false);
  engine::FontLibrary fonts(log, nullptr);
  fonts.SetFamily("Korean", "No Such Family Anywhere");
  engine::Font* a = fonts.Get("Korean", false, 20);
  // A second size of the same missing face must not add a second line to the log.
  engine::Font* b = fonts.Get("Korean", false, 24);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The same pointer is expected, so the fallback is the very font that English gets at this size,
  // not a second copy of it.
  EXPECT_EQ(a, fonts.Get("English", false, 20));
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The faces found on the early thread are those a library would find itself, and a family set
// afterwards is still looked up as itself.
TEST(Fonts, FacesLookedUpEarlyAreTheOnesALibraryFinds) {
  // Has to run before the libraries below are built, so that they meet the results of the early
  // search.
  engine::FontLibrary::LookUpEarly("Korean");
  engine::Log log;
  log.SetEchoToStderr(false);
  engine::FontLibrary fonts(log, nullptr);
  engine::Font* korean = fonts.Get("Korean", false, 20);
  engine::Font* latinBold = fonts.Get("English", true, 20);
  ASSERT_TRUE(korean && latinBold) << "fonts-noto-cjk and fonts-dejavu-core are needed";
  EXPECT_STREQ(TTF_FontFaceFamilyName(korean->ttf), "Noto Sans CJK KR");
  EXPECT_STREQ(TTF_FontFaceFamilyName(latinBold->ttf), "DejaVu Sans");
  EXPECT_STREQ(TTF_FontFaceStyleName(latinBold->ttf), "Bold");

  engine::FontLibrary missing(log, nullptr);
  missing.SetFamily("Korean", "No Such Family Anywhere");
  EXPECT_EQ(missing.Get("Korean", false, 20), missing.Get("English", false, 20));
  // Both libraries write to this log, so a single line also shows that the first one found all its
  // faces.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Lays out text at size 24 in a box 400 high, with the width left to each test.
class TextLayoutTest : public ::testing::Test {
 protected:
  engine::TextLayout Lay(std::string_view language, std::string_view utf8, float width,
                         engine::Alignment alignment = engine::Alignment::kUpperLeft) {
    engine::Font* font = fonts_.Get(language, false, 24);
    EXPECT_NE(font, nullptr);
    // Kept in a member so that tests can compare glyphs with the decoded characters; each call
    // replaces the text of the one before.
    text_ = engine::DecodeUtf8(utf8);
    return engine::LayoutText(fonts_, *font, text_, {width, 400.0f}, true, alignment);
  }
  // Declared before fonts_, which takes it when built: members are built in this order and
  // destroyed in reverse, so the log outlives the library.
  engine::Log log_;
  engine::FontLibrary fonts_{log_, nullptr};
  std::u32string text_;
};

TEST_F(TextLayoutTest, LatinBreaksAtSpacesAndJapaneseBetweenCharacters) {
  const auto latin = Lay("English", "Tap the screen now", 120.0f);
  EXPECT_GE(latin.lines, 2);
  // The second line starts with the s of "screen", not with the space before it. Only two lines
  // are compared, as "now" may or may not need a third.
  EXPECT_EQ(LineStarts(latin).substr(0, 2), U"Ts");
  for (const auto& g : latin.glyphs)
    EXPECT_LE(g.x, 120.0f);

  const auto japanese = Lay("Japanese", "画面をタップしましょう！", 130.0f);
  EXPECT_GE(japanese.lines, 2);
  EXPECT_LE(japanese.width, 130.0f);
  // Closing punctuation never starts a line.
  EXPECT_EQ(LineStarts(japanese).find(U'！'), std::u32string::npos);
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineIsCutOnlyAsALastResortAndThenDoesNotFit) {
  const auto words = Lay("English", "Grand Bombardier", 160.0f);
  EXPECT_FALSE(words.brokeWord) << "two words, broken between them";
  const auto narrow = Lay("English", "Bombardier", 60.0f);
  EXPECT_TRUE(narrow.brokeWord);
  EXPECT_FALSE(engine::Fits(narrow, {60.0f, 400.0f}))
      << "so that text that shrinks to fit picks a size that keeps the word whole";
}

// A box that ends inside the character at `at`: the line overflows exactly there. Breaking in
// front of it is legal after a space and between two CJK characters, and is then no broken word.
TEST_F(TextLayoutTest, ALineFullExactlyAtABreakIsNoBrokenWord) {
  struct Row {
    const char* language;
    const char* text;
    std::size_t at;      // the character that overflows
    std::size_t second;  // the one that starts the second line
    bool broken;
  };
  // Positions count characters from 0, so in "Grand Bow" the space is 5 and the B is 6. In the
  // last row ー at 5 overflows but may not start a line, so the break moves back to リ at 4.
  const Row rows[] = {
      {"Japanese", "アクセサリーボックス", 6, 6, false},  // in front of ボ
      {"Japanese", "画面をタップ", 3, 3, false},
      {"ChineseSimplified", "饰品宝箱", 2, 2, false},
      {"Korean", "장신구상자", 3, 3, false},
      {"English", "Grand Bow", 6, 6, false},  // the B after the space
      {"English", "Bombardier", 5, 5, true},
      {"Japanese", "アクセサリーボックス", 5, 4, false},  // ー never starts a line
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.language) + " " + row.text);
    // Laid out first in a box wide enough for one line, to learn where each glyph starts. The
    // check after it is needed because the glyph following the overflowing one is read too.
    const auto whole = Lay(row.language, row.text, 10000.0f);
    ASSERT_GT(whole.glyphs.size(), row.at + 1);
    // Halfway between the starts of two neighbours: were they at 72 and 96, the box would be 84
    // wide, so everything before the character fits and the character itself does not.
    const float width = (whole.glyphs[row.at].x + whole.glyphs[row.at + 1].x) / 2;
    const auto laid = Lay(row.language, row.text, width);
    EXPECT_EQ(laid.brokeWord, row.broken);
    EXPECT_GE(laid.lines, 2);
    // The narrow layout was the last to set text_, and it holds the same text as the wide one.
    EXPECT_EQ(LineStarts(laid)[1], text_[row.second]);
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  const auto left = Lay("English", "Hi", 300.0f, engine::Alignment::kUpperLeft);
  const auto centre = Lay("English", "Hi", 300.0f, engine::Alignment::kMiddleCenter);
  const auto right = Lay("English", "Hi", 300.0f, engine::Alignment::kLowerRight);
  ASSERT_FALSE(left.glyphs.empty());
  EXPECT_FLOAT_EQ(left.glyphs[0].x, 0.0f);
  EXPECT_NEAR(centre.glyphs[0].x, (300.0f - centre.width) / 2, 0.01f);
  EXPECT_NEAR(right.glyphs[0].x, 300.0f - right.width, 0.01f);
  // With a single line, the top of its glyphs is the top of the whole block.
  EXPECT_NEAR(right.glyphs[0].y, 400.0f - right.height, 0.01f);
}

// Layouts measure glyphs without drawing them; the coloured glyphs drawn must be exactly the
// size measured, or text would be placed and redrawn off its pixels.
TEST(Fonts, AGlyphIsDrawnAtTheSizeItWasMeasured) {
  // Only gives the software renderer something to draw on; the glyphs themselves end up in
  // textures.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  engine::Log log;
  {
    // Lives in an inner block so that it is gone before its renderer, because destroying an SDL
    // renderer also frees the textures made with it. The surface goes last, as the renderer draws
    // on it.
    engine::FontLibrary fonts(log, renderer);
    for (const char* language : {"English", "Korean", "Japanese"}) {
      for (const bool bold : {false, true}) {
        // An outline adds to a glyph's size, so measuring and drawing have to agree with and
        // without one.
        for (const int outline : {0, 2}) {
          engine::Font* font = fonts.Get(language, bold, 27, outline);
          ASSERT_NE(font, nullptr) << language;
          for (const char32_t ch :
               std::u32string(U"AgjQ%!.W\u00f1\uac00\ud55c\u3042\u6f22\uff01")) {
            // Copied before anything is drawn, so that drawing cannot alter the numbers compared.
            // Each language goes through the whole list, so characters outside its own script are
            // tested as well.
            const engine::Font::Glyph measured = fonts.GlyphOf(*font, ch);
            const engine::Font::Glyph& drawn = fonts.ColouredGlyphOf(*font, ch, 0x336699);
            // The plus sign turns the character into an integer, which hex then prints as its code
            // point.
            ASSERT_NE(drawn.texture, nullptr) << language << " U+" << std::hex << +ch;
            int w = 0, h = 0;
            SDL_QueryTexture(drawn.texture, nullptr, nullptr, &w, &h);
            EXPECT_EQ(w, measured.width) << language << " U+" << std::hex << +ch;
            EXPECT_EQ(h, measured.height) << language << " U+" << std::hex << +ch;
          }
        }
      }
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(Utf8, BrokenSequencesBecomeReplacementCharacters) {
  // Sequences of one, two, three and four bytes in a row, each giving one character.
  EXPECT_EQ(engine::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
            U"a\u00E9\u20AC\U0001F600");
  EXPECT_EQ(engine::DecodeUtf8("\xC3"), U"\uFFFD");
  // A stray continuation byte costs only itself: the x after it is kept.
  EXPECT_EQ(engine::DecodeUtf8("\x80x"), U"\uFFFDx");
  // These bytes would spell a slash in two bytes instead of one. Each rejected byte gives its own
  // mark, so two come out here and three for the surrogate below.
  EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong
  EXPECT_EQ(engine::DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
}

}  // namespace
