/*
 * Turns a button press into one gpgManger operation, chosen by comparing the component's text with
 * fixed names; text that matches none of them plays the click sound and does nothing more.
 */
#include "game/services/gpgCall.h"

#include <array>
#include <string_view>

#include "engine/ui/Button.h"
#include "game/flow/soundManger.h"
#include "game/services/gpgManger.h"

namespace game {

namespace {

// Press compares against the same names one by one, so a name added here needs its own line there,
// or Known accepts a call that a press ignores.
constexpr std::array<std::string_view, 8> kCalls{"AchievementUi", "LeaderBoardUi", "SaveCloud",
                                                 "LoadCloud",     "LogOut",        "Login",
                                                 "UseCloud",      "KeepLocal"};

}  // namespace

bool gpgCall::Known(const std::string& name) {
  for (const auto known : kCalls)
    if (known == name) return true;
  return false;
}

void gpgCall::Bind(engine::Button& button) {
  // The listener holds a handle, not `this`, so a press after this component is gone does nothing.
  engine::Handle<gpgCall> alive(this);
  button.AddListener([alive] {
    if (alive) alive->Press();
  });
}

void gpgCall::Press() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  gpgManger* gpg = gpgManger::instance.get();
  if (!gpg) return;
  if (call == "AchievementUi") gpg->AchievementUi();
  if (call == "LeaderBoardUi") gpg->LeaderBoardUi();
  if (call == "SaveCloud") gpg->SaveCloud();
  if (call == "LoadCloud") gpg->LoadCloud();
  if (call == "LogOut") gpg->LogOut();
  if (call == "Login") gpg->Login();
  if (call == "UseCloud") gpg->UseCloud();
  if (call == "KeepLocal") gpg->KeepLocal();
}

}  // namespace game
