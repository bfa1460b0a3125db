#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// A speech bubble that keeps above its speaker as he moves: each frame it takes the speaker's
// horizontal place and keeps its own height. A bubble on the interface follows the point of the
// screen where the battle camera shows the speaker.
class textPosition : public engine::Behaviour<textPosition> {
 public:
  engine::Handle<engine::GameObject> textSpeaker;

  void LateUpdate() override;
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
