/*
 * Shows gpgManger's sign-in state as one coloured line, asking for it on each update and rewriting
 * text and colour only when it has changed.
 */
#include "game/services/signInStatus.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/common/Widgets.h"
#include "game/localization/Texts.h"
#include "game/services/gpgManger.h"

namespace game {

namespace {

// `state` must match a string that SignInState returns; a state without a row would leave the
// previous line standing.
struct Look {
  const char* state;
  const char* key;
  engine::Color color;
};

constexpr Look kLooks[] = {{"signingIn", "signingin", {0.35f, 0.24f, 0.14f, 1.0f}},
                           {"signedIn", "signedin", {0.1f, 0.45f, 0.12f, 1.0f}},
                           {"failed", "signinfail", {0.75f, 0.08f, 0.05f, 1.0f}},
                           {"signedOut", "signedout", {0.35f, 0.24f, 0.14f, 1.0f}}};

}  // namespace

void signInStatus::OnEnable() {
  // Forgetting the shown state makes Show write the line again, even if the state is the same as
  // before.
  shown_.clear();
  Show();
}

void signInStatus::Update() {
  Show();
}

void signInStatus::Show() {
  const std::string state = gpgManger::instance ? gpgManger::instance->SignInState() : "signedOut";
  if (state == shown_) return;
  shown_ = state;
  for (const Look& look : kLooks) {
    if (state != look.state) continue;
    widgets::SetText(&gameObject(), Localized(world(), look.key));
    widgets::SetTextColor(&gameObject(), look.color);
  }
}

}  // namespace game
