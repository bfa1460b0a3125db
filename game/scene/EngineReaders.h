#pragma once

#include "game/scene/Prefab.h"

namespace game {

// Readers for the engine's components: bodies and colliders, sprites and animators, interface
// controls.
void RegisterEngineReaders(PrefabBuilder& builder);

}  // namespace game
