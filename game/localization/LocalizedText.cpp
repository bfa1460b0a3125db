/*
 * Writes a key's localized value onto its object once, checking frame by frame until the shared
 * table is loaded; later enables then skip the work.
 */
#include "game/localization/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "game/common/Widgets.h"
#include "game/localization/LocalizationManager.h"

namespace game {

void LocalizedText::OnEnable() {
  if (!shown_) StartRoutine("_LangChange", LangChange());
}

engine::Routine LocalizedText::LangChange() {
  while (!LocalizationManager::InstanceReady())
    co_await engine::WaitFrame{};
  widgets::SetText(&gameObject(), LocalizationManager::instance->GetLocalizedValue(key));
  shown_ = true;
}

}  // namespace game
