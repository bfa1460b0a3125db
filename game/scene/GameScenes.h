#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace game {

// The content files built into the executable.
std::span<const engine::ContentFile> EmbeddedContent();

// Registers the game's scenes (the battle scene "varlan") and the systems they need.
void InstallGame(engine::World& world);

// Draws the logo as the battle scene's first frame shows it, in the language the game will
// start in, and shows it in the window: built asleep, in a world of its own, from the scene's
// own logo file. The scene's build calls it at the first start as soon as the window can open,
// since building the scene takes a while. What fails is logged; the scene's build goes on.
void ShowLogo(engine::World& world);
// The sorting layers the battle scene's file names, bottom first. Throws when it cannot be read.
std::vector<std::string> SceneSortingLayers(engine::World& world);
// Draws the logo as ShowLogo shows it into `out`, with a render system of its own in memory (no
// window, no video system needed), for a window that opens later: false when it cannot be.
// `world` needs only its platform and content; `sortingLayers` are the scene's.
bool DrawLogo(engine::World& world, engine::FramePixels& out,
              const std::vector<std::string>& sortingLayers = {"Default"});

}  // namespace game
