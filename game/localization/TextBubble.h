#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// Shows `bubble` with the text of `textKey` in its "Image/Text" and hides it `seconds` of game
// time later. The wait runs as `owner`'s routine `routine`: a second bubble of the same owner
// restarts it, while a bubble shown by another owner keeps its own wait.
void ShowTextBubble(engine::Component& owner, engine::GameObject* bubble,
                    const std::string& routine, float seconds, const std::string& textKey);

}  // namespace game
