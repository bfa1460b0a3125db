#pragma once

namespace game {

// The kind of monster a codex entry counts; it decides the bonus of a complete entry.
enum class codexType { nomal = 0, middle = 1, boss = 2 };

}  // namespace game
