/*
 * Turns JSON settings into the components of the scenery, the camera, the tutorial finger and the
 * small interface helpers. RegisterLookReaders pairs type names with readers: types without
 * settings go through Plain, short ones have a lambda and longer ones a function of their own. A
 * reader adds its component first, then checks and stores the settings; a bad value ends the build
 * with an exception. Links made through Reference are filled in later, when the builder resolves
 * paths, so their callbacks hold handles and test them before use.
 */
#include "game/scene/LookReaders.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/common/tuto.h"
#include "game/economy/pannelFlag.h"
#include "game/presentation/acArrow.h"
#include "game/presentation/battleKeys.h"
#include "game/presentation/camera.h"
#include "game/presentation/dayClear.h"
#include "game/presentation/enviorment.h"
#include "game/presentation/gameSpeed.h"
#include "game/presentation/jamAniOff.h"
#include "game/presentation/logo.h"
#include "game/presentation/pgArrow.h"
#include "game/presentation/priceDim.h"
#include "game/presentation/psArrow.h"
#include "game/presentation/scrollReset.h"
#include "game/presentation/storeMove.h"
#include "game/presentation/storeNotice.h"
#include "game/presentation/textPosition.h"
#include "game/presentation/upgradeArrow.h"
#include "game/presentation/weather.h"
#include "game/presentation/wind.h"
#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;

namespace {

using readers::ComponentRef;
using readers::ObjectRef;

// {"attackButton": path, "autoAttack": path, "tutoObj": [four paths]}
void ReadTuto(engine::GameObject& o, const json& s, Context& c) {
  auto& finger = o.AddComponent<tuto>();
  ComponentRef(c, s, "attackButton", finger.attackButton, "button");
  ComponentRef(c, s, "autoAttack", finger.autoAttack, "animator");
  const auto it = s.find("tutoObj");
  // The list may be left out, and the four links then stay as they were. A list that is given must
  // have exactly as many paths as tutoObj has places.
  if (it == s.end()) return;
  if (!it->is_array() || it->size() != finger.tutoObj.size())
    c.Fail("\"tutoObj\" must list 4 object paths");
  // ObjectRef reads a path from an object by its key, so each list entry is wrapped in a small
  // object with the key "path". The wrapper lives only for that call.
  for (std::size_t i = 0; i < finger.tutoObj.size(); ++i)
    ObjectRef(c, json{{"path", (*it)[i]}}, "path", finger.tutoObj[i]);
}

void ReadWeather(engine::GameObject& o, const json& s, Context& c) {
  auto& w = o.AddComponent<weather>();
  ObjectRef(c, s, "tree", w.tree);
  ObjectRef(c, s, "rain", w.rain);
  ObjectRef(c, s, "star", w.star);
  ComponentRef(c, s, "anim", w.anim, "animator");
}

void ReadEnviorment(engine::GameObject& o, const json& s, Context& c) {
  auto& piece = o.AddComponent<enviorment>();
  piece.speed = c.Float(s, "speed", piece.speed);
  // Tests the stored value, so the component's default is covered too. Zero is allowed.
  if (piece.speed < 0.0f) c.Fail("\"speed\" must not be negative");
}

// {"pays": "gold" or "runes", "upNumber": n}
void ReadPriceDim(engine::GameObject& o, const json& s, Context& c) {
  auto& dim = o.AddComponent<priceDim>();
  const std::string pays = c.String(s, "pays", "gold");
  // Checked before the choice below, where a misspelt word such as "rune" would otherwise pass as
  // gold.
  if (pays != "gold" && pays != "runes") c.Fail("\"pays\" must be gold or runes");
  dim.pays = pays == "runes" ? priceDim::Pays::kRunes : priceDim::Pays::kGold;
  dim.upNumber = c.Int(s, "upNumber", 0);
  // A missing number gives 0, which is accepted like a 0 that was written out.
  if (dim.upNumber < 0) c.Fail("\"upNumber\" must not be negative");
}

// {"rect": path, "top": button path, "bottom": button path}: the panel's rectangle, its own
// object's when not named, and the buttons that move it up and down.
void ReadStoreMove(engine::GameObject& o, const json& s, Context& c) {
  auto& move = o.AddComponent<storeMove>();
  // The object's own rectangle is the starting value, and a "rect" path can replace it afterwards.
  // This finds only a rectangle the object already has, so one added by a later entry of its
  // component list would be missed.
  move.rect = o.GetComponent<engine::RectTransform>();
  ComponentRef(c, s, "rect", move.rect, "rectangle");
  const engine::Handle<storeMove> self(&move);
  // Both buttons share one piece of code: the flag picks the key to read and, on a click, the
  // method to call.
  for (const bool top : {true, false}) {
    c.Reference(s, top ? "top" : "bottom", [self, top](engine::GameObject& target) -> std::string {
      auto* button = target.GetComponent<engine::Button>();
      if (!button) return "\"" + target.Path() + "\" has no button";
      // The listener belongs to the button, which may be around longer than the panel. The handle
      // is therefore tested at the click, and nothing happens once the panel is gone.
      button->AddListener([self, top] {
        if (self) top ? self->StoreTop() : self->StoreBottom();
      });
      return "";
    });
  }
}

// For components that take no settings. The reader leaves its settings argument unnamed, so keys
// written for such a type are ignored without a message.
template <class T>
void Plain(PrefabBuilder& b, const char* type) {
  b.Register(type, [](engine::GameObject& o, const json&, Context&) { o.AddComponent<T>(); });
}

// {"label": path, "keys": [{"keyboard": "space", "control": path, "key": language key of a word
// label, "labelWidth": canvas units}, ...]}: a key
// name the frame's input gives ("space", "0"-"9", "a"-"z"), each key bound once.
void ReadBattleKeys(engine::GameObject& o, const json& s, Context& c) {
  auto& keys = o.AddComponent<battleKeys>();
  ObjectRef(c, s, "label", keys.label);
  const auto it = s.find("keys");
  // The list is required here, unlike "tutoObj", but it may be empty.
  if (it == s.end() || !it->is_array()) c.Fail("\"keys\" must be a list of key bindings");
  // Sized once before the loop, so that the binding references and the indexes kept by the
  // callbacks stay right while the entries are filled.
  keys.keys.resize(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& one = (*it)[i];
    if (!one.is_object()) c.Fail("\"keys\" must be a list of key bindings");
    battleKeys::Binding& binding = keys.keys[i];
    binding.key = c.String(one, "keyboard", "");
    // "space", "7" and "q" pass. "Q" fails for its case, "10" for its length, and a missing
    // "keyboard" fails as an empty name.
    const bool named =
        binding.key == "space" ||
        (binding.key.size() == 1 && ((binding.key[0] >= '0' && binding.key[0] <= '9') ||
                                     (binding.key[0] >= 'a' && binding.key[0] <= 'z')));
    if (!named)
      c.Fail("\"keyboard\" \"" + binding.key + "\" is not space, a digit or a small letter");
    // Comparing with the earlier entries is enough, because a later duplicate is caught on its own
    // turn: with "a" at places 0 and 2, the check fails when i is 2 and j is 0.
    for (std::size_t j = 0; j < i; ++j)
      if (keys.keys[j].key == binding.key) c.Fail("the key \"" + binding.key + "\" is bound twice");
    binding.word = c.String(one, "key", "");
    binding.labelWidth = c.Float(one, "labelWidth", 0.0f);
    engine::Handle<battleKeys> owner(&keys);
    // Runs after the loop has ended, so it keeps the owner and the index instead of the local
    // `binding` reference.
    c.Reference(one, "control", [owner, i](engine::GameObject& target) -> std::string {
      // Asking for Selectable lets a binding point at different kinds of control, where asking for
      // Button would accept one.
      auto* control = target.GetComponent<engine::Selectable>();
      if (!control) return "\"" + target.Path() + "\" is no button or toggle";
      if (owner) owner->keys[i].control = control;
      return "";
    });
  }
  // A second handle, since the one in the loop ends with each pass. The figure reads false once
  // the component is gone.
  engine::Handle<battleKeys> owner(&keys);
  c.world().liveFigures().Add(keys, "keys", [owner](nlohmann::ordered_json& out) {
    out = {{"labelsShown", owner && owner->LabelsShown()}};
  });
}

}  // namespace

// The calls may stand in any order, because the builder looks readers up by type name. The names
// must match the "type" values in the descriptions exactly, odd spellings such as "enviorment" and
// "pannelFlag" included.
void RegisterLookReaders(PrefabBuilder& b) {
  b.Register("tuto", ReadTuto);
  b.Register("camera", [](engine::GameObject& o, const json& s, Context& c) {
    // The field is passed straight from the new component; it is the place the link is written to.
    ComponentRef(c, s, "anim", o.AddComponent<camera>().anim, "animator");
  });
  b.Register("weather", ReadWeather);
  Plain<wind>(b, "wind");
  b.Register("enviorment", ReadEnviorment);
  Plain<logo>(b, "logo");
  Plain<upgradeArrow>(b, "upgradeArrow");
  Plain<pgArrow>(b, "pgArrow");
  Plain<psArrow>(b, "psArrow");
  Plain<acArrow>(b, "acArrow");
  Plain<storeNotice>(b, "storeNotice");
  Plain<scrollReset>(b, "scrollReset");
  Plain<jamAniOff>(b, "jamAniOff");
  b.Register("storeMove", ReadStoreMove);
  b.Register("priceDim", ReadPriceDim);
  b.Register("pannelFlag", [](engine::GameObject& o, const json& s, Context& c) {
    auto& flag = o.AddComponent<pannelFlag>();
    flag.layer = c.Int(s, "layer", flag.layer);
    // The default layer goes through the same test as one from the settings.
    if (flag.layer < 0 || flag.layer > 2) c.Fail("\"layer\" must be 0, 1 or 2");
  });
  b.Register("battleKeys", ReadBattleKeys);
  b.Register("gameSpeed", [](engine::GameObject& o, const json& s, Context& c) {
    ObjectRef(c, s, "label", o.AddComponent<gameSpeed>().label);
  });
  b.Register("dayClear", [](engine::GameObject& o, const json& s, Context& c) {
    auto& notice = o.AddComponent<dayClear>();
    ObjectRef(c, s, "title", notice.title);
    ObjectRef(c, s, "gold", notice.gold);
  });
  b.Register("textPosition", [](engine::GameObject& o, const json& s, Context& c) {
    ObjectRef(c, s, "textSpeaker", o.AddComponent<textPosition>().textSpeaker);
  });
}

}  // namespace game
