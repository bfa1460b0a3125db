/*
 * Draws a colour or a picture into the context's screen rectangle, whole or in part. Draw first
 * drops what cannot be seen, then fits the rectangle to the picture's shape, and last picks the
 * whole image, a radial polygon or a straight strip. Fill amounts therefore apply to the fitted
 * picture, not to the full rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SvgSize.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Image::SetNativeSize() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt || sprite.empty()) return false;
  const auto text = world().content().Read(sprite);
  const auto size = text ? ReadSvgSize(*text) : std::nullopt;
  if (!size) return false;
  rt->sizeDelta = *size;
  return true;
}

void Image::Draw(UiDrawContext& context) {
  Painter& painter = context.painter;
  Rect r = context.screenRect;
  const Color c = DrawColor();
  if (c.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
  if (preserveAspect && !sprite.empty()) {
    if (const auto natural = painter.pictures().NaturalSize(sprite)) {
      // The smaller ratio fits the picture and the rest is split evenly: 200 x 100 in a 100 x 100
      // rectangle gives 0.5, so 100 x 50, moved down by 25.
      const float s = std::min(r.w / natural->x, r.h / natural->y);
      const Rect fitted{r.x + (r.w - natural->x * s) * 0.5f, r.y + (r.h - natural->y * s) * 0.5f,
                        natural->x * s, natural->y * s};
      r = fitted;
    }
  }
  const float amount = mathf::Clamp01(fillAmount);
  if (type == Type::kSimple || amount >= 1.0f) {
    if (sprite.empty()) {
      painter.FillRect(r, c);
    } else {
      painter.DrawPicture(sprite, r, c);
    }
    return;
  }
  if (amount <= 0.0f) return;
  if (fillMethod == FillMethod::kRadial360) {
    // RadialFillPolygon uses the origin as an index into a table of four, so it must stay within
    // 0..3.
    const auto origin = static_cast<RadialOrigin>(std::clamp(fillOrigin, 0, 3));
    const std::vector<Vec2> fan = RadialFillPolygon(amount, origin, fillClockwise);
    painter.DrawPolygon(sprite, r, fan, c);
    return;
  }
  // The part is in fractions of the rectangle with y down: a quarter filled from the bottom has y
  // 0.75 and h 0.25.
  Rect part{0.0f, 0.0f, 1.0f, 1.0f};
  if (fillMethod == FillMethod::kHorizontal) {
    part.w = amount;
    if (fillOrigin == 1) part.x = 1.0f - amount;
  } else {
    part.h = amount;
    if (fillOrigin != 1) part.y = 1.0f - amount;
  }
  if (sprite.empty()) {
    painter.FillRect({r.x + part.x * r.w, r.y + part.y * r.h, part.w * r.w, part.h * r.h}, c);
  } else {
    painter.DrawPicturePart(sprite, r, part, c);
  }
}

}  // namespace engine
