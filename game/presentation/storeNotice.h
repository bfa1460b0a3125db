#pragma once

#include "engine/core/Component.h"

namespace game {

// On a toggle: its first three switch-ons, counted in the save record so that restarts do not
// start the count again, show the cloud-save tip in the store notice.
class storeNotice : public engine::Behaviour<storeNotice> {
 public:
  static constexpr int kTimes = 3;

  void Awake() override;

  void Snotice(bool t);
};

}  // namespace game
