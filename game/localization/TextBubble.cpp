/*
 * Shows a bubble for a limited time, leaving the hiding to a named routine on the owner.
 */
#include "game/localization/TextBubble.h"

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/common/Widgets.h"
#include "game/localization/Texts.h"

namespace game {

namespace {

engine::Routine HideLater(engine::Handle<engine::GameObject> bubble, float seconds) {
  co_await engine::WaitSeconds{seconds};
  if (bubble) bubble->SetActive(false);
}

}  // namespace

void ShowTextBubble(engine::Component& owner, engine::GameObject* bubble,
                    const std::string& routine, float seconds, const std::string& textKey) {
  if (!bubble) return;
  bubble->SetActive(true);
  // Without this stop the earlier wait would hide the new bubble early: shown at 0 s and again at
  // 1.5 s for 2 s each, it would vanish at 2 s, not 3.5 s.
  owner.StopRoutine(routine);
  owner.StartRoutine(routine, HideLater(bubble, seconds));
  widgets::SetText(bubble->Find("Image/Text"), Localized(owner.world(), textKey));
}

}  // namespace game
