/*
 * Reveals the cards of a draw in a timed routine, started when the panel is shown or by ChildOn
 * for a repeated draw. BeginReveal and EndReveal bracket it and switch the buttons; EndReveal also
 * clears uiManger's soldierBuying, which marks a draw in progress. The routine, Skip and hiding
 * the panel midway each finish through EndReveal, so the flag and buttons are restored on each of
 * these paths.
 */
#include "game/economy/soldierPannel.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/economy/uiManger.h"

namespace game {

void soldierPannel::Awake() {
  if (!skipButton) return;
  if (auto* skip = skipButton->GetComponent<engine::Button>())
    skip->AddListener([this] { Skip(); });
}

void soldierPannel::OnEnable() {
  StartRoutine("_ChildOn", _ChildOn());
}

void soldierPannel::OnDisable() {
  HideCards();
  if (revealing_) EndReveal();
}

// The back key during the reveal closes the results as OK does, which it could not press while
// hidden.
void soldierPannel::Update() {
  const auto* input = world().GetSystem<engine::Input>();
  if (!revealing_ || !input || !input->BackPressed() || !uiManger::instance) return;
  // Leaves the key to escapeRun while a higher layer is open.
  if (uiManger::instance->BackLayer() != 0) return;
  // Must come before the click, because OK stays hidden until EndReveal shows it.
  Skip();
  if (closeButton)
    if (auto* ok = closeButton->GetComponent<engine::Button>()) ok->Click();
}

void soldierPannel::ChildOn() {
  // The caller's draw has to set soldierBuying first, otherwise the reveal is not restarted.
  if (!uiManger::instance || !uiManger::instance->soldierBuying) return;
  SetRebuyInteractable(false);
  // Stops an unfinished reveal so that two routines do not show cards at once.
  StopRoutine("_ChildOn");
  StartRoutine("_ChildOn", _ChildOn());
}

void soldierPannel::Skip() {
  if (!revealing_) return;
  StopRoutine("_ChildOn");
  // Goes by CardCount, so skipping a single draw shows one card and not the whole row.
  for (std::size_t i = 0; i < CardCount(); ++i)
    gameObject().Child(i).SetActive(true);
  EndReveal();
}

void soldierPannel::HideCards() {
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
    gameObject().Child(i).SetActive(false);
}

void soldierPannel::SetRebuyInteractable(bool on) {
  for (const auto& button : rebuyButton) {
    if (!button) continue;
    if (auto* control = button->GetComponent<engine::Button>()) control->SetInteractable(on);
  }
}

void soldierPannel::ShowRebuy(bool shown) {
  // Remembers the wish even during a reveal, when the buttons stay hidden; EndReveal applies it.
  rebuyShown_ = shown;
  for (const auto& button : rebuyButton)
    if (button) button->SetActive(shown && !revealing_);
}

int soldierPannel::ShownCards() const {
  int shown = 0;
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
    shown += gameObject().Child(i).activeSelf() ? 1 : 0;
  return shown;
}

std::string soldierPannel::Picture(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < solimage.size()
             ? solimage[static_cast<std::size_t>(index)]
             : std::string();
}

std::string soldierPannel::Frame(int grade) const {
  return grade >= 0 && static_cast<std::size_t>(grade) < gradeimage.size()
             ? gradeimage[static_cast<std::size_t>(grade)]
             : std::string();
}

std::size_t soldierPannel::CardCount() const {
  // A spawn count of 1 uses the first child; other counts use all children.
  const bool single = !uiManger::instance || uiManger::instance->soldierSpawnCount == 1;
  return single ? std::min<std::size_t>(1, gameObject().ChildCount()) : gameObject().ChildCount();
}

void soldierPannel::BeginReveal() {
  // Set before ShowRebuy, which reads it to hide the buttons.
  revealing_ = true;
  ShowRebuy(rebuyShown_);
  if (closeButton) closeButton->SetActive(false);
  if (skipButton) skipButton->SetActive(true);
}

void soldierPannel::EndReveal() {
  revealing_ = false;
  SetRebuyInteractable(true);
  ShowRebuy(rebuyShown_);
  if (closeButton) closeButton->SetActive(true);
  if (skipButton) skipButton->SetActive(false);
  if (uiManger::instance) uiManger::instance->soldierBuying = false;
}

// Cards of an earlier draw go first, so a buy-again never shows the previous result.
engine::Routine soldierPannel::_ChildOn() {
  HideCards();
  BeginReveal();
  const std::size_t count = CardCount();
  for (std::size_t i = 0; i < count; ++i) {
    // Ten cards take 10 x 0.1 + 0.3 = 1.3 seconds in all, a single one 0.1 + 0.2 = 0.3.
    co_await engine::WaitSeconds{0.1f};
    gameObject().Child(i).SetActive(true);
  }
  co_await engine::WaitSeconds{count == 1 ? 0.2f : 0.3f};
  EndReveal();
}

void soldierPannel::RemapReferences(const engine::ReferenceMap& map) {
  for (auto& button : rebuyButton)
    map.Remap(button);
  map.Remap(skipButton);
  map.Remap(closeButton);
}

}  // namespace game
