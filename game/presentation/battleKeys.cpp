/*
 * Lets bound keys work on-screen controls as a click would. Each update checks every binding: a
 * fresh press acts only if the battle is in view and the control could be clicked, and a held key
 * keeps the control's held look under the same conditions. The first press that acts also reveals
 * the key labels, which Start attached to the controls.
 */
#include "game/presentation/battleKeys.h"

#include <cctype>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/common/Widgets.h"
#include "game/common/panelLayers.h"
#include "game/economy/uiManger.h"
#include "game/localization/Texts.h"

namespace game {

namespace {

// Whether a click at the middle of the control would reach it: nothing lies over it, and it is
// shown and interactable.
bool Reachable(engine::World& world, engine::Selectable& control) {
  auto* events = world.GetSystem<engine::EventSystem>();
  const auto* rect = control.gameObject().GetComponent<engine::RectTransform>();
  auto* canvas = control.gameObject().GetComponentInParent<engine::Canvas>();
  if (!events || !rect || !canvas || !control.IsInteractable()) return false;
  // Laid out first so that the rectangle read next is current. The point tested is its centre: x
  // 100 and width 40 give 120.
  canvas->Layout();
  const engine::Rect screen = canvas->CanvasToScreen(rect->rect());
  return events->ControlAt({screen.x + screen.w * 0.5f, screen.y + screen.h * 0.5f}) == &control;
}

void Press(engine::Selectable& control) {
  if (auto* button = dynamic_cast<engine::Button*>(&control)) {
    button->Click();
  } else if (auto* toggle = dynamic_cast<engine::Toggle*>(&control)) {
    toggle->Press();
  }
}

}  // namespace

void battleKeys::Start() {
  if (!label) return;
  for (Binding& b : keys) {
    if (!b.control) continue;
    b.label = &world().Instantiate(*label, &b.control->gameObject());
    auto* rect = b.label->GetComponent<engine::RectTransform>();
    // A width of 0 or less keeps the label template's own width.
    if (rect && b.labelWidth > 0.0f) rect->sizeDelta.x = b.labelWidth;
  }
}

bool battleKeys::BattleInView() const {
  const uiManger* ui = uiManger::instance.get();
  return !panelLayers::AnyOpen(world()) && !(ui && ui->exitOnOff);
}

void battleKeys::Update() {
  const auto* input = world().GetSystem<engine::Input>();
  // With no keys at all the loop is skipped, so held looks must be cleared here.
  if (!input || !input->AnyKeys()) {
    Release();
    return;
  }
  std::optional<bool> inView;  // looked at only when a bound key is down
  bool used = false;
  for (Binding& b : keys) {
    engine::Selectable* control = b.control.get();
    if (!control) continue;
    const bool pressed = input->KeyPressed(b.key);
    const bool held = input->KeyHeld(b.key);
    if (!pressed && !held) {
      control->SetKeyHeld(false);
      continue;
    }
    // Worked out at most once per update, and not at all while no bound key is down.
    if (!inView) inView = BattleInView();
    const bool free = *inView && Reachable(world(), *control);
    if (pressed && free) {
      Press(*control);
      used = true;
    }
    // Also drops the held look when something covers the control while its key stays down.
    control->SetKeyHeld(held && free);
  }
  if (used) ShowLabels();
}

void battleKeys::OnDisable() {
  // Once disabled, Update no longer clears held looks, so a control could stay drawn as held.
  Release();
}

void battleKeys::Release() {
  for (Binding& b : keys)
    if (b.control) b.control->SetKeyHeld(false);
}

void battleKeys::ShowLabels() {
  if (labelsShown_) return;
  labelsShown_ = true;
  for (Binding& b : keys) {
    if (!b.label) continue;
    // A binding without a word shows its key in capitals, "q" as "Q"; a word is looked up as a
    // text key and left as translated.
    std::string text = b.word.empty() ? b.key : Localized(world(), b.word);
    if (b.word.empty())
      for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    widgets::SetText(b.label->Find("Text"), text);
    b.label->SetActive(true);
  }
}

void battleKeys::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(label);
  for (Binding& b : keys) {
    map.Remap(b.control);
    map.Remap(b.label);
  }
}

}  // namespace game
