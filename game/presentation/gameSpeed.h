#pragma once

#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The play screen's speed button: x1, x2, x3 and round again. The speed is the player's
// setting, kept in its own file beside the save (not in the save record, so a cloud copy or a
// replayed day never changes it), and read again at every scene load.
class gameSpeed : public engine::Behaviour<gameSpeed> {
 public:
  static constexpr const char* kFile = "settings.json";

  engine::Handle<engine::GameObject> label;  // its text shows "x1", "x2" or "x3"

  void Awake() override;
  void Start() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  void SpeedChange();

  // The saved speed, 1 when there is none or it is not 1, 2 or 3.
  static int Load(const engine::World& world);
  static bool Save(engine::World& world, int speed);

 private:
  void Show();
};

}  // namespace game
