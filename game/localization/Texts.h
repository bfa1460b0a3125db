#pragma once

#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace game {

// The text of a key in the current language.
std::string Localized(engine::World& world, std::string_view key);
// The language the player reads: the chosen code of the save record, "English" before any.
std::string Language(engine::World& world);

}  // namespace game
