#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RadialFill.h"

namespace engine {

// A picture (an SVG of the content) or, without one, a plain colour filling the rectangle.
// Filled images show only `fillAmount` of themselves: a bar filling from one edge, or a pie
// turning about the centre (a cooldown).
class Image final : public Behaviour<Image, Graphic> {
 public:
  enum class Type { kSimple, kFilled };
  enum class FillMethod { kHorizontal, kVertical, kRadial360 };

  Image() = default;
  explicit Image(std::string spritePath) : sprite(std::move(spritePath)) {}

  std::string sprite;  // content path; empty for a plain colour
  Type type = Type::kSimple;
  FillMethod fillMethod = FillMethod::kRadial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: a RadialOrigin.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // 0..1; drawn clamped
  bool preserveAspect = false;

  void SetSprite(std::string path) { sprite = std::move(path); }
  void SetFillAmount(float amount) { fillAmount = mathf::Clamp01(amount); }
  // Sizes the object's RectTransform to the picture's own size; false when there is none.
  bool SetNativeSize();

  void Draw(UiDrawContext& context) override;
};

}  // namespace engine
