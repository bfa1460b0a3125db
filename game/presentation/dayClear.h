#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The short notice of a won day: when the clock reaches zero on a normal day it shows "Day N
// cleared!" and the gold the day's kills paid (the game controller's `DayGold`), for a moment.
// The monsters the clear itself removes fall after the notice opened: it counts their coins
// while it is shown.
class dayClear : public engine::Behaviour<dayClear> {
 public:
  static constexpr float kShown = 2.0f;

  engine::Handle<engine::GameObject> title;
  engine::Handle<engine::GameObject> gold;

  void Start() override;
  void Update() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  void GameStart(const std::string& meassage);
  void StageClear(const std::string& meassage);

 private:
  int clearedDay_ = -1;  // the day the notice shows, or -1 while hidden
  double shownGold_ = -1.0;

  void ShowGold();
  engine::Routine NoticeOff();
};

}  // namespace game
