/*
 * Draws a text centred on its object's place in the world, at a pixel size worked out from the
 * camera and the painter. The layout is kept between draws and made again only when the text,
 * pixel size, weight or language changes, while the position is computed anew on each draw.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Alignment.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"

namespace engine {

void TextRenderer::DrawScreen(Painter& painter) {
  if (text.empty() || color.a <= 0.0f) return;
  const Camera* camera = painter.camera() ? painter.camera() : world().FindObjectOfType<Camera>();
  if (!camera) return;
  // The absolute value keeps the size positive when the object is mirrored vertically.
  const float scale = std::fabs(transform().LossyScale().y);
  const int pixels =
      static_cast<int>(std::lround(fontSize * scale * camera->UnitsToScreen() * painter.Scale()));
  if (pixels < 1) return;
  FontLibrary& fonts = painter.fonts();
  Font* font = fonts.Get(language, bold, pixels);
  if (!font) return;
  // A box wide enough for any number, centred on the object.
  const Vec2 box{static_cast<float>(pixels) * 12.0f, static_cast<float>(pixels) * 1.6f};
  // Colours and outline are not in the key because they do not affect where glyphs go.
  const std::string key = text + "|" + std::to_string(pixels) + (bold ? "b" : "n") + language;
  if (cache_.key != key) {
    cache_ = {key,
              LayoutText(fonts, *font, DecodeUtf8(text), box, false, Alignment::kMiddleCenter)};
  }
  const Vec2 centre = painter.ToPixels(camera->WorldToScreen(transform().Position()));
  Font* edge = nullptr;
  if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
    const float edgePixels = outlineWidth * scale * camera->UnitsToScreen() * painter.Scale();
    // A visible outline is at least one pixel wide, however small the text gets.
    edge =
        fonts.Get(language, bold, pixels, std::max(1, static_cast<int>(std::lround(edgePixels))));
  }
  painter.DrawText(cache_.layout, *font, {centre.x - box.x * 0.5f, centre.y - box.y * 0.5f}, color,
                   edge, outlineColor);
}

}  // namespace engine
