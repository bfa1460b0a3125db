/*
 * Finds the component that can carry out each request on an object and forwards to it, so callers
 * need not know whether a control belongs to the interface or the battlefield. The bar functions
 * try a Slider first and a WorldBar only when there is none. The text functions instead update
 * both text components when an object has both. An object with no matching component is left as it
 * is, and BarValue then reads 0.
 */
#include "game/common/Widgets.h"

#include <algorithm>
#include <string>

#include "engine/anim/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/WorldBar.h"

namespace game::widgets {

void SetBarRange(engine::GameObject* bar, float maxValue) {
  if (!bar) return;
  if (auto* slider = bar->GetComponent<engine::Slider>()) {
    slider->maxValue = maxValue;
    // Setting the slider's own value again fits it to the new maximum, without running the value
    // handlers for what is only a change of range.
    slider->SetValueWithoutNotify(slider->value());
  } else if (auto* worldBar = bar->GetComponent<WorldBar>()) {
    worldBar->SetMaxValue(maxValue);
  }
}

void SetBarValue(engine::GameObject* bar, float value) {
  if (!bar) return;
  if (auto* slider = bar->GetComponent<engine::Slider>()) {
    slider->SetValue(value);
  } else if (auto* worldBar = bar->GetComponent<WorldBar>()) {
    worldBar->SetValue(value);
  }
}

float BarValue(const engine::GameObject* bar) {
  if (!bar) return 0.0f;
  if (const auto* slider = bar->GetComponent<engine::Slider>()) return slider->value();
  if (const auto* worldBar = bar->GetComponent<WorldBar>()) return worldBar->value();
  return 0.0f;
}

void SetText(engine::GameObject* text, std::string_view value) {
  if (!text) return;
  if (auto* t = text->GetComponent<engine::Text>()) t->SetText(std::string(value));
  if (auto* t = text->GetComponent<engine::TextRenderer>()) t->SetText(std::string(value));
}

void SetTextColor(engine::GameObject* text, engine::Color color) {
  if (!text) return;
  if (auto* t = text->GetComponent<engine::Text>()) t->color = color;
  if (auto* t = text->GetComponent<engine::TextRenderer>()) t->color = color;
}

void SetSprite(engine::GameObject* object, std::string_view picture) {
  if (!object) return;
  if (auto* s = object->GetComponent<engine::SpriteRenderer>()) s->SetSprite(std::string(picture));
}

// The delta adds to the current order, so repeated calls accumulate; undoing one takes a call with
// the opposite sign.
void AddSortingOrder(engine::GameObject* object, int delta) {
  if (!object) return;
  if (auto* s = object->GetComponent<engine::SpriteRenderer>()) s->sortingOrder += delta;
}

void SetSpriteColor(engine::GameObject* object, engine::Color color) {
  if (!object) return;
  if (auto* s = object->GetComponent<engine::SpriteRenderer>()) s->color = color;
}

}  // namespace game::widgets
