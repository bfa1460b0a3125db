/*
 * Acts on a world's interface controls and input from code, with no pointer or keyboard. A request
 * on a control looks up the component it needs on the object, refuses when that component is
 * missing or not interactable, and otherwise changes it at once. Key requests go through the
 * world's input system and pictures through its render system, and either one is added when first
 * needed. The world must outlive the driver, which holds only a reference to it.
 */
#include "app/ControlDriver.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/MediaSystems.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace castle {

namespace {

std::string Quoted(const engine::GameObject& control) {
  return "\"" + control.Path() + "\"";
}

// Drives the interface controls of the scene for a script, doing what a press would do.
class SceneControlDriver final : public ControlDriver {
 public:
  explicit SceneControlDriver(engine::World& world) : world_(world) {}

  std::string Click(engine::GameObject& control) override {
    // The button is looked for first, so an object holding both a Button and a Toggle is clicked
    // as a button.
    if (auto* button = control.GetComponent<engine::Button>()) {
      if (!button->IsInteractable()) return Quoted(control) + " is not interactable";
      button->Click();
      return "";
    }
    if (auto* toggle = control.GetComponent<engine::Toggle>()) {
      if (!toggle->IsInteractable()) return Quoted(control) + " is not interactable";
      toggle->Press();
      return "";
    }
    return Quoted(control) + " is not a button";
  }

  std::string Toggle(engine::GameObject& control, bool on) override {
    auto* toggle = control.GetComponent<engine::Toggle>();
    if (!toggle) return Quoted(control) + " is not a toggle";
    if (!toggle->IsInteractable()) return Quoted(control) + " is not interactable";
    // Sets the wanted state outright, so a script need not know whether the toggle was on before.
    toggle->SetIsOn(on);
    return "";
  }

  std::string Slide(engine::GameObject& control, float value) override {
    auto* slider = control.GetComponent<engine::Slider>();
    if (!slider) return Quoted(control) + " is not a slider";
    if (!slider->IsInteractable()) return Quoted(control) + " is not interactable";
    slider->SetValue(value);
    return "";
  }

  std::string Back() override {
    auto* input = world_.GetSystem<engine::Input>();
    if (!input) input = &world_.AddSystem<engine::Input>(world_);
    input->InjectBackPress();
    return "";
  }

  std::string Key(const std::string& name, bool down, bool up) override {
    auto* input = world_.GetSystem<engine::Input>();
    if (!input) input = &world_.AddSystem<engine::Input>(world_);
    // Down goes in before up, so a tap injects both in one call, with no frame between them.
    if (down) input->InjectKey(name, true);
    if (up) input->InjectKey(name, false);
    return "";
  }

  std::string Screenshot(const std::filesystem::path& file) override {
    engine::RenderSystem* render = world_.GetSystem<engine::RenderSystem>();
    try {
      // A runtime_error from starting the media systems becomes the returned problem; exceptions
      // of other types pass on to the caller.
      if (!render) render = &engine::AddMediaSystems(world_, {});
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    std::string error;
    return render->SaveScreenshot(file, error) ? "" : error;
  }

 private:
  engine::World& world_;
};

}  // namespace

std::unique_ptr<ControlDriver> MakeControlDriver(engine::World& world) {
  return std::make_unique<SceneControlDriver>(world);
}

}  // namespace castle
