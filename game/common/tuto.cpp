/*
 * Drives the finger from two sides: animation events press the attack button through TutoAttack,
 * and the CastleTuto routine moves and shows the finger on a timer. Both meet in attackCheck,
 * which the routine sets before its first wait to end the automatic presses.
 */
#include "game/common/tuto.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/Button.h"
#include "game/common/panelLayers.h"

namespace game {

void tuto::Awake() {
  RegisterEvent("TutoAttack", [this] { TutoAttack(); });
}

// A finger shown by a routine is drawn before this frame's Update would look: look at once.
void tuto::OnEnable() {
  Cover(panelLayers::AnyOpen(world()));
}

// Uncovering here turns the children back on and resets covered_, so the next OnEnable starts from
// a known state.
void tuto::OnDisable() {
  Cover(false);
}

void tuto::Update() {
  Cover(panelLayers::AnyOpen(world()));
}

// The picture is the finger's children; the finger itself keeps its animation and routines.
void tuto::Cover(bool covered) {
  // Children are switched only when the state changes, not on each Update.
  if (covered == covered_) return;
  covered_ = covered;
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
    gameObject().Child(i).SetActive(!covered);
}

bool tuto::Shown() const {
  return gameObject().activeSelf() && !covered_;
}

void tuto::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(attackButton);
  map.Remap(autoAttack);
  for (auto& point : tutoObj)
    map.Remap(point);
}

void tuto::TutoAttack() {
  if (attackCheck || panelLayers::AnyOpen(world())) return;
  if (attackButton) attackButton->Click();
  if (autoAttack) {
    autoAttack->SetTrigger("Pressed");
    autoAttack->SetTrigger("Disabled");
  }
}

void tuto::PointAt(std::size_t i) {
  if (i >= tutoObj.size() || !tutoObj[i]) return;
  const engine::Vec2 p = tutoObj[i]->transform().Position();
  transform().SetPosition({p.x + 0.2f, p.y + 0.4f});
}

// The finger may be destroyed during a wait, so its handle is tested again after each one. It
// appears after 2 s for 2 s, moves while hidden, and reappears 1 s later for 2 s.
engine::Routine CastleTuto(engine::Handle<tuto> finger) {
  auto show = [&finger](bool on) {
    if (finger) finger->gameObject().SetActive(on);
  };
  if (!finger) co_return;
  finger->attackCheck = true;
  finger->PointAt(2);
  co_await engine::WaitSeconds{2.0f};
  show(true);
  co_await engine::WaitSeconds{2.0f};
  show(false);
  if (finger) finger->PointAt(3);
  co_await engine::WaitSeconds{1.0f};
  show(true);
  co_await engine::WaitSeconds{2.0f};
  show(false);
}

}  // namespace game
