#pragma once

#include "engine/core/Component.h"

namespace game {

// The arrival of a drop: touching a counter's collider pays the kind of that counter and
// removes the drop.
class coinGet : public engine::Behaviour<coinGet> {
 public:
  // The gold of a coin, fixed when its monster was killed; below 0 when the drop carries none
  // and the gold counter pays it at the rate of the moment.
  double gold = -1.0;
  int reportDay = 0;  // the day of the monster that dropped it, for the day's report

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
