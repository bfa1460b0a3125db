#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Selectable;
}  // namespace engine

namespace game {

// The desktop's keys for the battle's controls. A key presses its control as a click does (the
// same handlers, the same refusals) and, held down, holds it as a finger does, so the sword
// keeps swinging. Keys rest while a panel is open or the exit banner asks, and wherever a click
// could not reach the control either (the start screen, the game-over panel over it). Once a
// key has been used, every control shows its key on its corner.
class battleKeys : public engine::Behaviour<battleKeys> {
 public:
  struct Binding {
    std::string key;          // the key's name, as the frame's input gives it ("space", "1", "a")
    std::string word;         // the language key of its label; "" shows the key's character
    float labelWidth = 0.0f;  // of its label, for a word; 0 keeps the label's own
    engine::Handle<engine::Selectable> control;
    engine::Handle<engine::GameObject> label;  // its copy of the corner label, made at start
  };
  std::vector<Binding> keys;
  // The corner label: copied onto each control, its text on the child "Text".
  engine::Handle<engine::GameObject> label;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  bool LabelsShown() const { return labelsShown_; }

 private:
  // Nothing covers the battle: no panel, no question of the exit banner.
  bool BattleInView() const;
  void Release();
  void ShowLabels();

  bool labelsShown_ = false;
};

}  // namespace game
