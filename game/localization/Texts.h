#pragma once

#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace game {

// The text of a key in the current language.
std::string Localized(engine::World& world, std::string_view key);
// The language the player reads: the chosen code of the save record, "English" before any.
std::string Language(engine::World& world);
// A day word joined with its number. A word holding "{0}" takes the number there (Chinese writes
// the day around it, "第 {0} 天"); otherwise the number goes first for Korean and Japanese
// ("7 일차") and after the word with one blank for the other languages ("Day 7").
std::string DayLabel(std::string_view word, int number, std::string_view langCode);

}  // namespace game
