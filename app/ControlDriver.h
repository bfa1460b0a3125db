#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace castle {

// What a headless script does to the game's interface: press controls, move sliders, press
// the back key and other keys, and take pictures. Each returns "" when done, or the problem.
class ControlDriver {
 public:
  virtual ~ControlDriver() = default;
  virtual std::string Click(engine::GameObject& control) = 0;
  virtual std::string Toggle(engine::GameObject& control, bool on) = 0;
  virtual std::string Slide(engine::GameObject& control, float value) = 0;
  virtual std::string Back() = 0;
  // A key of the keyboard by the frame input's name: going down, coming up, or both (a tap).
  virtual std::string Key(const std::string& name, bool down, bool up) = 0;
  virtual std::string Screenshot(const std::filesystem::path& file) = 0;
};

std::unique_ptr<ControlDriver> MakeControlDriver(engine::World& world);

}  // namespace castle
