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
// cleared!" and the gold the day's kills paid, for a moment. A day's gold counts from its start
// (a game start, or the clear of the day before) to its clear.
class dayClear : public engine::Behaviour<dayClear> {
 public:
  static constexpr float kShown = 2.0f;

  engine::Handle<engine::GameObject> title;
  engine::Handle<engine::GameObject> gold;
  double dayGold = 0.0;

  void Start() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  void GameStart(const std::string& meassage);
  void CoinGet(const std::string& meassage);
  void StageClear(const std::string& meassage);

 private:
  engine::Routine NoticeOff();
};

}  // namespace game
