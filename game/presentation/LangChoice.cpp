/*
 * Connects a button on the same object to a language switch: pressing it passes this component's
 * code to the LocalizationManager, if one exists.
 */
#include "game/presentation/LangChoice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/localization/LocalizationManager.h"

namespace game {

void LangChoice::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener(*this, [this] { Press(); });
}

void LangChoice::Press() {
  if (LocalizationManager::instance) LocalizationManager::instance->LangSet(code);
}

}  // namespace game
