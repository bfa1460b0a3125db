#pragma once

#include "game/scene/Prefab.h"

namespace game {

// Readers for the engine's components: bodies and colliders, sprites and animators, interface
// controls.
void RegisterEngineReaders(PrefabBuilder& builder);
// Cameras, sprites, animators and world bars.
void RegisterDrawingReaders(PrefabBuilder& builder);
// Canvases, rect transforms, images, texts and controls.
void RegisterInterfaceReaders(PrefabBuilder& builder);

}  // namespace game
