/*
 * Lays text out in output pixels and draws it, keeping the last layout so that an unchanged text
 * is not laid out again. The cache is keyed by text, language and a shape of sizes and flags;
 * colour is left out, since it is applied only when drawing. LastFitting reads the same cache, so
 * it describes the last layout made.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"

namespace engine {

std::string Text::EffectiveLanguage(const Canvas* canvas) const {
  if (!language.empty()) return language;
  return canvas ? canvas->language : "English";
}

void Text::Draw(UiDrawContext& context) {
  const Color c = DrawColor();
  if (text.empty() || c.a <= 0.0f) return;
  Painter& painter = context.painter;
  FontLibrary& fonts = painter.fonts();
  const float k = context.pixelsPerUnit;
  const Vec2 box{context.screenRect.w * painter.Scale(), context.screenRect.h * painter.Scale()};
  const std::string lang = EffectiveLanguage(&context.canvas);
  const int largest =
      std::max(1, static_cast<int>(std::lround((bestFit ? maxSize : fontSize) * k)));
  const int smallest = std::max(1, static_cast<int>(std::lround(minSize * k)));

  // Sixteenths of a pixel make the key whole numbers: widths of 100 and 100.01 both give 1600, so
  // tiny changes keep the layout.
  const auto sixteenths = [](float v) { return std::lround(v * 16.0f); };
  const LayoutShape shape{bold,
                          sixteenths(box.x),
                          sixteenths(box.y),
                          largest,
                          smallest,
                          sixteenths(lineSpacing),
                          alignment,
                          wrap,
                          bestFit,
                          &fonts};
  if (cache_.text != text || cache_.language != lang || !(cache_.shape == shape)) {
    const std::u32string chars = DecodeUtf8(text);
    auto layoutAt = [&](int size, TextLayout& out) {
      Font* font = fonts.Get(lang, bold, size);
      if (!font) return false;
      out = LayoutText(fonts, *font, chars, box, wrap, alignment, lineSpacing);
      return true;
    };
    int size = largest;
    TextLayout layout;
    if (!layoutAt(size, layout)) return;
    if (bestFit && !Fits(layout, box)) {
      // The largest size that fits, by halving the range; the smallest size if none does.
      int lo = std::min(smallest, largest);
      int hi = largest - 1;
      TextLayout best;
      // Laid out before the search, so that there is a result when no larger size fits.
      layoutAt(lo, best);
      size = lo;
      while (lo < hi) {
        // Rounding up keeps lo moving when the two are neighbours. With sizes 10 to 14, where 12
        // is the largest that fits, lo 10 and hi 13 try 12, which fits, then 13, which does not,
        // leaving 12.
        const int mid = (lo + hi + 1) / 2;
        TextLayout trial;
        layoutAt(mid, trial);
        if (Fits(trial, box)) {
          lo = mid;
          best = std::move(trial);
          size = mid;
        } else {
          hi = mid - 1;
        }
      }
      layout = std::move(best);
    }
    cache_ = {text, lang, shape, size, std::move(layout), box, k};
  }
  Font* font = fonts.Get(lang, bold, cache_.pixelSize);
  if (!font) return;
  painter.DrawText(cache_.layout, *font,
                   painter.ToPixels({context.screenRect.x, context.screenRect.y}), c);
}

Text::Fitting Text::LastFitting() const {
  return {cache_.pixelSize, cache_.box, cache_.layout.ink, cache_.pixelsPerUnit};
}

}  // namespace engine
