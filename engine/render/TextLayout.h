#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Alignment.h"

namespace engine {

struct Font;
class FontLibrary;

// Text set in one font, in pixels from the top-left corner of its box.
struct TextLayout {
  struct Placed {
    char32_t ch = 0;
    float x = 0.0f;  // pen position
    float y = 0.0f;  // top of the line
  };
  std::vector<Placed> glyphs;
  int lines = 0;
  float width = 0.0f;      // of the widest line
  float height = 0.0f;     // of all lines
  bool brokeWord = false;  // a word longer than the line had to be cut inside
  // Worked out once for drawing: a digest of the glyphs and their places, and the box their
  // pixels cover before they are rounded to whole pixels.
  std::uint64_t digest = 0;
  Rect ink{};
};

// UTF-8 to code points; a broken sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Whether a line may break between `previous` and `ch`: after a space, and between the
// characters of Chinese, Japanese and Korean, but never before closing punctuation such as
// "！" or "。" nor after opening brackets.
bool CanBreakBetween(char32_t previous, char32_t ch);

// Sets the text in `font` in a box of `box` pixels. With `wrap`, lines break at the box width
// (inside a word only when the word alone is wider); '\n' always breaks.
TextLayout LayoutText(FontLibrary& fonts, Font& font, std::u32string_view text, Vec2 box, bool wrap,
                      Alignment alignment, float lineSpacing = 1.0f);

// Whether the laid-out text fits inside its box.
// Whether the laid-out text fits its box without cutting a word in two, so that a text that
// shrinks to fit prefers a smaller size to a broken word.
bool Fits(const TextLayout& layout, Vec2 box);

}  // namespace engine
