/*
 * Turns text into glyphs placed in a box: UTF-8 is decoded to code points, then LayoutText
 * measures them through the font library, splits them greedily into lines and gives each glyph its
 * pen position. CanBreakBetween decides where a line may end, from the character classes above it.
 * The measured advances are shared by the wrapping, the line widths and the placing, so the three
 * agree. Fits judges the finished layout, for which LayoutText records whether a word was cut.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/FontLibrary.h"
#include "engine/render/FrameDigest.h"

namespace engine {

namespace {

// The non-breaking space (0xA0) is left out, so it gives no break between Latin words; 0x3000 is
// the full-width space of East Asian text.
bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"!),.:;?]}、。，．：；？！）」』】〉》〕ー～…・ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool IsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{¡¿「『【〈《〔（";
  return kOpening.find(c) != std::u32string_view::npos;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  // The smallest code point allowed for 0 to 3 extra bytes. A longer form than needed is refused:
  // C0 80 would decode to 0, which is below 0x80.
  static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
  std::u32string out;
  out.reserve(text.size());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t cp = b;
    if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else if (b >= 0x80) {
      extra = 4;  // a stray continuation byte or an invalid lead byte
    }
    bool ok = extra < 4 && i + extra < n;
    for (std::size_t k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Only one byte is skipped after a failure, so decoding picks up again at the next valid lead
    // byte: a text that ends in the cut sequence E3 81 gives two U+FFFD. With `extra` at 4, `ok`
    // is false and the table is not read past its end.
    if (!ok || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

bool CanBreakBetween(char32_t previous, char32_t ch) {
  // The bans come before the permissions, so a "!" after a space still stays on its line. A run of
  // spaces stays with the word before it, and the break comes after its last space.
  if (IsClosing(ch) || IsOpening(previous) || IsSpace(ch)) return false;
  if (IsSpace(previous)) return true;
  return IsWide(previous) || IsWide(ch);
}

TextLayout LayoutText(FontLibrary& fonts, Font& font, std::u32string_view text, Vec2 box, bool wrap,
                      Alignment alignment, float lineSpacing) {
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
  };
  // Each advance includes the kerning toward the next character, which moves that one.
  std::vector<float> advance(text.size(), 0.0f);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\n') continue;
    const bool kerned = i + 1 < text.size() && text[i + 1] != U'\n';
    advance[i] = static_cast<float>(fonts.GlyphOf(font, text[i]).advance +
                                    (kerned ? fonts.Kerning(font, text[i], text[i + 1]) : 0));
  }
  // Width of [begin, end) without the spaces at its end.
  auto widthOf = [&](std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(text[end - 1]))
      --end;
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i)
      w += advance[i];
    return w;
  };

  std::vector<Line> lines;
  bool brokeWord = false;
  std::size_t start = 0;
  // The `<=` lets an empty text, or one that ends in '\n', still give a last, empty line.
  while (start <= text.size()) {
    std::size_t stop = text.find(U'\n', start);
    if (stop == std::u32string_view::npos) stop = text.size();
    std::size_t lineStart = start;
    std::size_t lastBreak = lineStart;
    float width = 0.0f;
    for (std::size_t i = start; i < stop; ++i) {
      if (i > lineStart && CanBreakBetween(text[i - 1], text[i])) lastBreak = i;
      // Spaces may hang over the edge, and a line takes at least one character, so a box narrower
      // than a glyph cannot stall the loop. With advances of 10 and a box of 50, "aaa bbb"
      // overflows at the second b: the line is cut before the first b and is 30 wide, its space
      // not counted.
      if (wrap && !IsSpace(text[i]) && i > lineStart && width + advance[i] > box.x) {
        // A break found at i itself is as legal as an earlier one: only a line without any
        // break is cut inside a word.
        const bool legal = lastBreak > lineStart;
        const std::size_t cut = legal ? lastBreak : i;
        brokeWord = brokeWord || !legal;
        lines.push_back({lineStart, cut, widthOf(lineStart, cut)});
        lineStart = cut;
        while (lineStart < i && IsSpace(text[lineStart]))
          ++lineStart;
        lastBreak = lineStart;
        // The characters between the cut and i move to the new line, so its width starts with
        // theirs: 10 for the first b of "aaa bbb".
        width = 0.0f;
        for (std::size_t k = lineStart; k < i; ++k)
          width += advance[k];
      }
      width += advance[i];
    }
    lines.push_back({lineStart, stop, widthOf(lineStart, stop)});
    start = stop + 1;
  }

  TextLayout out;
  out.brokeWord = brokeWord;
  out.lines = static_cast<int>(lines.size());
  const float skip = static_cast<float>(font.lineSkip) * lineSpacing;
  // The last line counts with the font's height, not the line skip: three lines with a skip of 30
  // and a height of 18 make 78. In a box 100 high, a vertical factor of 0.5 then gives a top of
  // 11; with that factor a text taller than its box starts above it.
  out.height = lines.empty() ? 0.0f : skip * static_cast<float>(lines.size() - 1) + font.height;
  const float top = (box.y - out.height) * VerticalFactor(alignment);
  const float across = HorizontalFactor(alignment);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    out.width = std::max(out.width, line.width);
    float x = (box.x - line.width) * across;
    const float y = top + skip * static_cast<float>(n);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      out.glyphs.push_back({text[i], x, y});
      x += advance[i];
    }
  }
  // Characters and their places go into the digest; the font does not.
  Digest digest;
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  for (const TextLayout::Placed& placed : out.glyphs) {
    digest.Value(placed.ch).Value(placed.x).Value(placed.y);
    const Font::Glyph& glyph = fonts.GlyphOf(font, placed.ch);
    const float left = placed.x + static_cast<float>(std::min(0, glyph.minX));
    // The first glyph sets the box, as starting from zeros would stretch it to the corner (0, 0).
    // Without glyphs the box stays empty.
    const bool first = &placed == &out.glyphs.front();
    x0 = first ? left : std::min(x0, left);
    y0 = first ? placed.y : std::min(y0, placed.y);
    x1 = first ? left + glyph.width : std::max(x1, left + glyph.width);
    y1 = first ? placed.y + glyph.height : std::max(y1, placed.y + glyph.height);
  }
  out.digest = digest.value();
  out.ink = {x0, y0, x1 - x0, y1 - y0};
  return out;
}

bool Fits(const TextLayout& layout, Vec2 box) {
  // Half a pixel of slack: sizes come from rounded scales.
  return !layout.brokeWord && layout.height <= box.y + 0.5f && layout.width <= box.x + 0.5f;
}

}  // namespace engine
