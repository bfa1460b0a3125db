#pragma once

namespace game {

// What is being played: a normal day or one of the two dungeon runs.
enum class stageType { nomal = 0, gold = 1, rune = 2 };

}  // namespace game
