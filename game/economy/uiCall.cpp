/*
 * Lets a button switch scene objects on and off and then run a list of named operations. Awake
 * hooks the button to Press, which handles the objects first and the names second, in the order of
 * the list. Each name is looked up in a fixed table that leads to the interface controller, the
 * game controller or the sound player. One object handle is shared by all the names of a button
 * and is used by the tab operations alone.
 */
#include "game/economy/uiCall.h"

#include <functional>
#include <map>

#include "engine/ui/Button.h"
#include "game/economy/uiManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"

namespace game {

namespace {

using Operation = std::function<void(uiManger&, engine::GameObject*)>;

const std::map<std::string, Operation, std::less<>>& Operations() {
  // Every entry has the same signature so that Press can call any of them alike; entries that need
  // no panel ignore the second argument.
  static const std::map<std::string, Operation, std::less<>> operations = {
      {"PannelONFlag", [](uiManger& ui, engine::GameObject*) { ui.PannelONFlag(); }},
      // The panel is hidden by now; another one of layer 0 still open (the quest box beside
      // the shop) keeps the flag, so the back key closes it next instead of asking to leave.
      {"PannelOFFFlag", [](uiManger& ui, engine::GameObject*) { ui.PannelOFFFlag(); }},
      {"PannelONFlag01", [](uiManger& ui, engine::GameObject*) { ui.PannelONFlag01(); }},
      {"PannelOFFFlag01", [](uiManger& ui, engine::GameObject*) { ui.PannelOFFFlag01(); }},
      {"PannelONFlag02", [](uiManger& ui, engine::GameObject*) { ui.PannelONFlag02(); }},
      {"PannelOFFFlag02", [](uiManger& ui, engine::GameObject*) { ui.PannelOFFFlag02(); }},
      {"LastRestart", [](uiManger& ui, engine::GameObject*) { ui.LastRestart(); }},
      {"Day2Restart", [](uiManger& ui, engine::GameObject*) { ui.Day2Restart(); }},
      {"ExitBannerOff", [](uiManger& ui, engine::GameObject*) { ui.ExitBannerOff(); }},
      {"ExitGame", [](uiManger& ui, engine::GameObject*) { ui.ExitGame(); }},
      {"SolTPannelOn",
       [](uiManger& ui, engine::GameObject* p) {
         // The tab operations take a reference, so a button without a panel must be stopped before
         // the handle's null pointer is dereferenced.
         if (p) ui.SolTPannelOn(*p);
       }},
      {"SolTPannelOff",
       [](uiManger& ui, engine::GameObject* p) {
         if (p) ui.SolTPannelOff(*p);
       }},
      // The shop's open and close controls: while it is open the battle keeps quiet.
      {"StoreOn",
       [](uiManger&, engine::GameObject*) {
         if (gameManger::instance) gameManger::instance->StoreOn();
       }},
      {"StoreOff",
       [](uiManger&, engine::GameObject*) {
         if (gameManger::instance) gameManger::instance->StoreOff();
       }},
      {"SoldierArrowCheckB", [](uiManger& ui, engine::GameObject*) { ui.SoldierArrowCheckB(); }},
      {"PetGArrowCheckB", [](uiManger& ui, engine::GameObject*) { ui.PetGArrowCheckB(); }},
      {"AccArrowCheckB", [](uiManger& ui, engine::GameObject*) { ui.AccArrowCheckB(); }},
      {"ButtonSound",
       [](uiManger&, engine::GameObject*) {
         if (soundManger::instance) soundManger::instance->ButtonSound();
       }},
  };
  return operations;
}

}  // namespace

// Tests against the table Press uses, so a name added there is accepted here at once.
bool uiCall::Known(const std::string& call) {
  return Operations().contains(call);
}

void uiCall::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { Press(); });
}

void uiCall::Press() {
  // Showing comes before hiding, so an object in both lists ends up hidden. Both come before the
  // operations because PannelOFFFlag judges its layer by what is still on the screen.
  for (const auto& object : show)
    if (object) object->SetActive(true);
  for (const auto& object : hide)
    if (object) object->SetActive(false);
  // The lists above work without a controller; the operations, even those for the shop and the
  // sound, do not run without one.
  if (!uiManger::instance) return;
  for (const std::string& call : calls) {
    const auto it = Operations().find(call);
    // An unknown name is skipped and the names after it still run.
    if (it != Operations().end()) it->second(*uiManger::instance, pannel.get());
  }
}

void uiCall::RemapReferences(const engine::ReferenceMap& map) {
  for (auto& object : show)
    map.Remap(object);
  for (auto& object : hide)
    map.Remap(object);
  map.Remap(pannel);
}

}  // namespace game
