#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace game {

// The time of one buff or box toggle. Buff timers (gold, attack, rune) are labelled "15m" and
// stand still while the buff is on; the plain timer (auto skill) stands still too; box timers
// count their cooldown down on the wall clock from the moment the box was opened, also while
// the game is closed. When the time is up the toggle is turned off.
class skilltimer : public engine::Behaviour<skilltimer> {
 public:
  engine::Handle<engine::GameObject> timerText;  // without one the timer does nothing per frame
  double time = 0.0;                             // seconds left; the scene sets the full duration
  int timerNum = 0;                              // the buff index, 0 to 7
  engine::Handle<engine::Toggle> switchOff;
  double settime = 0.0;  // full duration
  engine::Handle<engine::GameObject> timeObj;
  bool buffType = false;
  bool boxType = false;
  bool timeOver = false;

  // After the game controller, whose record it reads; before the interface controller, whose
  // start-up switches the toggles by the time each timer has left.
  int ExecutionOrder() const override { return -60; }
  void Start() override;
  void Update() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  // A box's "MM:SS": whole minutes with at least two digits, whole seconds with two.
  static std::string BoxLabel(double seconds);

 private:
  void UpdateBox();
  void Finish();
  void SetLabel(const std::string& text);
};

}  // namespace game
