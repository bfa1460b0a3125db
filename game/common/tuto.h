#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The tutorial's pointing finger. Until the castle step begins, each tap of its own animation
// (the "TutoAttack" key frame) really presses the attack button, so the new player sees the
// knight swing; afterwards the finger only points and the player taps. While a panel is open
// the finger hides and its taps press nothing: it would point through the panel at a button
// the player cannot reach.
class tuto : public engine::Behaviour<tuto> {
 public:
  engine::Handle<engine::Button> attackButton;
  engine::Handle<engine::Animator> autoAttack;  // the attack button's look
  // 0 and 1 are pointed at when the first day starts, 2 and 3 at the first castle blow.
  std::array<engine::Handle<engine::GameObject>, 4> tutoObj;
  bool attackCheck = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  void TutoAttack();
  void PointAt(std::size_t i);
  // On the screen: shown, and not hidden under a panel.
  bool Shown() const;
  bool Covered() const { return covered_; }

 private:
  void Cover(bool covered);

  bool covered_ = false;
};

// The castle step, run by the castle as "CastleTuto" on the first blow of a save whose first
// step is done. It marks the tutorial finished at once, so later blows start no second run.
engine::Routine CastleTuto(engine::Handle<tuto> finger);

}  // namespace game
