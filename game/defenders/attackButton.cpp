#include "game/defenders/attackButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/Button.h"
#include "game/defenders/player.h"

namespace game {

namespace {

// The swing's state in the knight's controller, and the trigger that starts it from a stand.
constexpr const char* kSwing = "varlan_Attack";

}  // namespace

void attackButton::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(knight);
  map.Remap(button_);
}

void attackButton::Start() {
  button_ = gameObject().GetComponent<engine::Button>();
  if (button_) button_->onClick.AddListener(*this, [this] { Press(); });
}

// The click came with the press already; while the finger stays down the next swing follows as
// soon as this one has ended.
void attackButton::Update() {
  if (button_ && button_->IsPressed() && button_->IsInteractable()) Press();
}

void attackButton::Press() {
  if (!knight || Swinging()) return;
  knight->Attack();
}

// A swing is playing, or one is already asked for and starts with the next animation step.
bool attackButton::Swinging() const {
  const engine::Animator* anim = knight->anim.get();
  return anim && (anim->IsInState(kSwing) || anim->GetBool(kSwing));
}

}  // namespace game
