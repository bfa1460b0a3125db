#include "game/scene/GameScenes.h"

namespace castle {

void InstallGame(engine::World& world) {
  world.RegisterScene("varlan", [](engine::World& w) { w.CreateObject("Main Camera"); });
}

}  // namespace castle
