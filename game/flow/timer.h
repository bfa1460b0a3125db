#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The stage clock: counts the day down on a bar, stops releases below 10 s and raises stage
// clear once when the bar reaches 0.
class timer : public engine::Behaviour<timer> {
 public:
  float myTimer = 0.0f;
  int _myTimer = 0;
  engine::Handle<engine::GameObject> timerBar;
  bool stageClear = false;

  void Start() override;
  void Update() override;

  void GameStart(const std::string& meassage);
  void ReStart(const std::string& meassage);
  void TimeSet();
  void StageClear();
  void Timer();
  // Opens a dungeon run's result panel and lets its double-reward button be pressed.
  static void ShowDungeonResult();

  // The bar's value as the slider holds it: whole seconds, never below 0 or above the maximum.
  float BarValue() const { return barValue_; }

 private:
  void SetBar(float value);
  engine::Routine DeungonResult();

  float barMax_ = 0.0f;
  float barValue_ = 0.0f;
};

}  // namespace game
