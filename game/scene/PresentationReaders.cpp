/*
 * Turns content settings into sound, option and localized-text components on objects under
 * construction. Readers are registered by type name and run while the tree is built: plain values
 * are copied at once, while the options panel's object paths are queued in the context and filled
 * in later. Those queued references write straight into the component's fields, so the component
 * must stay at its address until they are resolved.
 */
#include "game/scene/PresentationReaders.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/flow/soundManger.h"
#include "game/localization/LocalBold.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/LocalizedTextOne.h"
#include "game/localization/LocalizedTextTwo.h"
#include "game/presentation/LangChoice.h"
#include "game/presentation/OptionSet.h"
#include "game/presentation/esounOnOff.h"

#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;

namespace {

using readers::ComponentRef;
using readers::ComponentRefAs;
using readers::ObjectRef;

// {"clips": "sounds/sounds.json", "musicLoop": true}: the players are the controller's own.
void ReadSoundManger(engine::GameObject& o, const json& s, Context& c) {
  auto& sound = o.AddComponent<soundManger>();
  const std::string file = c.String(s, "clips", "sounds/sounds.json");
  const auto text = c.world().content().Read(file);
  // Fail never returns, so the text can be dereferenced below without another check.
  if (!text) c.Fail("cannot read the sound index \"" + file + "\"");
  SoundIndex index;
  // The parser hands back its problem as text, and an empty string means the index was filled.
  if (const std::string error = ParseSoundIndex(*text, index); !error.empty())
    c.Fail(file + ": " + error);
  sound.AddPlayers(index, c.Bool(s, "musicLoop", true));
}

// Slot order matters here: Slider[0] is music and Slider[1] effects, powerObj[0] is the look for
// on and powerObj[1] the look for off.
void ReadOptionSet(engine::GameObject& o, const json& s, Context& c) {
  auto& options = o.AddComponent<OptionSet>();
  ComponentRef(c, s, "musicSlider", options.Slider[0], "slider");
  ComponentRef(c, s, "sfxSlider", options.Slider[1], "slider");
  ObjectRef(c, s, "powerOnLook", options.powerObj[0]);
  ObjectRef(c, s, "powerOffLook", options.powerObj[1]);
  ObjectRef(c, s, "powerOnObj", options.powerOnObj);
  ObjectRef(c, s, "optionPannel", options.optionPannel);
  ComponentRef(c, s, "powerToggle", options.powerToggle, "toggle");
  ComponentRef(c, s, "exportButton", options.exportButton, "button");
  ComponentRef(c, s, "importButton", options.importButton, "button");
  ObjectRef(c, s, "importPanel", options.importPanel);
  ComponentRef(c, s, "importYes", options.importYes, "button");
  ComponentRef(c, s, "importNo", options.importNo, "button");
  // The values are read each time the callback runs, so the dump shows the latest transfer. It
  // holds a plain reference to the component and must not run after the component is gone.
  c.world().liveFigures().Add(options, "saveTransfer", [&options](nlohmann::ordered_json& out) {
    const OptionSet::Transfer& last = options.lastTransfer();
    out = {{"notice", last.notice},
           {"where", last.where},
           {"problem", last.problem},
           {"importAsked", options.importAsked()}};
  });
}

// {"clip": "...", "loop": false, "playOnAwake": true} gives the object its player; without a
// clip the object's existing player is used.
void ReadEsounOnOff(engine::GameObject& o, const json& s, Context& c) {
  const std::string clip = c.String(s, "clip", "");
  // The player is added before esounOnOff, so it is already on the object when that component
  // arrives.
  if (!clip.empty()) {
    auto& player = o.AddComponent<engine::AudioSource>(clip, 1.0f, c.Bool(s, "loop", false));
    player.SetPlayOnAwake(c.Bool(s, "playOnAwake", true));
  }
  o.AddComponent<esounOnOff>();
}

}  // namespace

// Registering a name a second time replaces its earlier reader, so the names here must not clash
// with those of other readers.
void RegisterPresentationReaders(PrefabBuilder& b) {
  b.Register("soundManger", ReadSoundManger);
  b.Register("OptionSet", ReadOptionSet);
  b.Register("esounOnOff", ReadEsounOnOff);
  b.Register("LocalizedText", [](engine::GameObject& o, const json& s, Context& c) {
    o.AddComponent<LocalizedText>().key = c.String(s, "key", "");
  });
  b.Register("LocalizedTextOne", [](engine::GameObject& o, const json& s, Context& c) {
    auto& line = o.AddComponent<LocalizedTextOne>();
    // The fallback is the component's own initial value, so content without "upNumber" leaves it
    // unchanged.
    line.upNumber = c.Int(s, "upNumber", line.upNumber);
    line.key = c.String(s, "key", "");
  });
  b.Register("LocalizedTextTwo", [](engine::GameObject& o, const json& s, Context& c) {
    auto& line = o.AddComponent<LocalizedTextTwo>();
    line.upNumber = c.Int(s, "upNumber", line.upNumber);
    line.key = c.String(s, "key", "");
  });
  b.Register("LocalBold",
             [](engine::GameObject& o, const json&, Context&) { o.AddComponent<LocalBold>(); });
  b.Register("LangChoice", [](engine::GameObject& o, const json& s, Context& c) {
    // An entry without "code" becomes the choice for English.
    o.AddComponent<LangChoice>().code = c.String(s, "code", "English");
  });
}

}  // namespace game
