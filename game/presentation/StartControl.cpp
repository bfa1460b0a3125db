#include "game/presentation/StartControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"

namespace game {

void StartControl::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    button->AddListener([this] { Press(); });
  }
}

// Entering a dungeon ends the waiting day with a game over, then starts the run.
void StartControl::Start() {
  eventManger& hub = *eventManger::instance;
  hub.gameOver.Add(this, [this](const std::string&) { gameObject().SetActive(false); });
  hub.gameStart.Add(this, [this](const std::string&) { gameObject().SetActive(false); });
}

void StartControl::Press() {
  gameObject().SetActive(false);
  if (gameManger::instance && gameManger::instance->_stageType != stageType::nomal) return;
  eventManger::instance->GameStart();
}

}  // namespace game
