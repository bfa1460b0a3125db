#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::widgets {

// The few things the battle code does to interface controls and sprites, in one place: bars
// (sliders), texts and sprite pictures, colours and draw order. Each takes the control's object and
// does nothing when it is missing, as a scene without that control should still play.
void SetBarRange(engine::GameObject* bar, float maxValue);
// Sets the value, clamped to the bar's range as a slider clamps it.
void SetBarValue(engine::GameObject* bar, float value);
float BarValue(const engine::GameObject* bar);
void SetText(engine::GameObject* text, std::string_view value);
void SetTextColor(engine::GameObject* text, engine::Color color);

// Sprites: the picture and draw order of a sprite on the object, and its tint.
void SetSprite(engine::GameObject* object, std::string_view picture);
void AddSortingOrder(engine::GameObject* object, int delta);
void SetSpriteColor(engine::GameObject* object, engine::Color color);

}  // namespace game::widgets
