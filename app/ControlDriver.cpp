#include "app/ControlDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace castle {

namespace {

// Drives the interface controls of the scene for a script.
class SceneControlDriver final : public ControlDriver {
 public:
  explicit SceneControlDriver(engine::World& world) : world_(world) {}

  std::string Click(engine::GameObject& control) override {
    return "\"" + control.Path() + "\" is not a button";
  }
  std::string Toggle(engine::GameObject& control, bool) override {
    return "\"" + control.Path() + "\" is not a toggle";
  }
  std::string Slide(engine::GameObject& control, float) override {
    return "\"" + control.Path() + "\" is not a slider";
  }
  std::string Back() override { return ""; }
  std::string Screenshot(const std::filesystem::path&) override {
    return "this build draws no frames";
  }

 private:
  engine::World& world_;
};

}  // namespace

std::unique_ptr<ControlDriver> MakeControlDriver(engine::World& world) {
  return std::make_unique<SceneControlDriver>(world);
}

}  // namespace castle
