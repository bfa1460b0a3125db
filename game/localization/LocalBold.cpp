/*
 * Turns off bold on this object's text at start unless the manager's LangCode is "Korean"; without
 * a manager it changes nothing.
 */
#include "game/localization/LocalBold.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"

namespace game {

void LocalBold::Start() {
  if (!LocalizationManager::instance || LocalizationManager::instance->LangCode == "Korean") return;
  if (auto* text = gameObject().GetComponent<engine::Text>()) text->bold = false;
}

}  // namespace game
