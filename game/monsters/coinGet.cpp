#include "game/monsters/coinGet.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/economy/uiManger.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/eventManger.h"
#include "game/flow/soundManger.h"
#include "game/monsters/spawnManger.h"

namespace game {

void coinGet::OnTriggerEnter2D(engine::Collider2D& other) {
  // The counter touched decides the payment, not the drop's own kind.
  const char* kind = nullptr;
  if (other.CompareTag("ui_coin")) {
    if (soundManger::instance) soundManger::instance->SoundEffect(2);
    kind = "coin";
  } else if (other.CompareTag("ui_relic")) {
    kind = "relic";
  } else if (other.CompareTag("ui_dcol")) {
    kind = "clover";
  }
  if (!kind) return;
  engine::GameObject* drop = gameObject().parent();
  // A drop touching two counters in one step pays once.
  if (!drop || drop->IsDestroyed()) return;
  const dayRecorder::PayingFor day(reportDay);
  if (gold >= 0.0 && std::string_view(kind) == "coin" && uiManger::instance) {
    uiManger::instance->CoinPay(gold);
  } else {
    eventManger::instance->CoinGet(kind);
  }
  spawnManger::instance->GetDeadEffect(*drop);
}

}  // namespace game
