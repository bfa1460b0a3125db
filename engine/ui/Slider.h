#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue, shown by a fill rectangle stretched from the start to
// the value and a handle at the value. Value-changed handlers run on every change.
class Slider final : public Behaviour<Slider, Selectable> {
 public:
  enum class Direction { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::kLeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamps to the range (and rounds with wholeNumbers); runs the handlers when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  void OnPointerDown(Vec2 canvasPoint) override;
  void OnPointerDrag(Vec2 canvasPoint) override;
  bool TakesDrag() const override { return true; }
  void BeforeLayout() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  float Clamped(float v) const;
  void FollowPointer(Vec2 canvasPoint);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace engine
