#include "game/presentation/jamAniOff.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void jamAniOff::Awake() {
  RegisterEvent("JamAniOff", [this] { JamAniOff(); });
}

// An animator keeps its place while hidden: a second claim would find the animation at its end.
void jamAniOff::OnEnable() {
  auto* anim = gameObject().GetComponent<engine::Animator>();
  if (!anim || !anim->controller()) return;
  const auto& states = anim->controller()->states;
  const auto first = static_cast<std::size_t>(anim->controller()->defaultState);
  if (first < states.size()) anim->Play(states[first].name);
}

void jamAniOff::JamAniOff() {
  gameObject().SetActive(false);
}

}  // namespace game
