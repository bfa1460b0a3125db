#include "engine/ui/MediaSystems.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

RenderSystem& AddMediaSystems(World& world, const RenderOptions& options) {
  // Input first: the interface reads the frame's events it has gathered.
  if (!world.GetSystem<Input>()) world.AddSystem<Input>(world);
  if (!world.GetSystem<EventSystem>()) world.AddSystem<EventSystem>(world);
  return AddRenderSystem(world, options);
}

}  // namespace engine
