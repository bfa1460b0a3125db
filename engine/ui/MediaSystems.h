#pragma once

#include "engine/render/RenderSystem.h"

namespace engine {

class World;

// Everything that draws and takes the player's touch: the world's Input, the interface's
// EventSystem and the RenderSystem, each made only when the world has none yet. Call it once
// before the first scene, or between frames (never from inside a frame).
RenderSystem& AddMediaSystems(World& world, const RenderOptions& options);

}  // namespace engine
