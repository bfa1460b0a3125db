#pragma once

#include <span>

#include "engine/core/Content.h"
#include "engine/core/World.h"

namespace game {

// The content files built into the executable.
std::span<const engine::ContentFile> EmbeddedContent();

// Registers the game's scenes (the battle scene "varlan") and the systems they need.
void InstallGame(engine::World& world);

}  // namespace game
