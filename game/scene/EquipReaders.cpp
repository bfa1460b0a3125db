/*
 * Reads the settings of the equipment and costume components and links them to their text objects.
 * RegisterEquipReaders ties each component name to a small reader that adds the component and
 * fills its fields. The two costume cards share ReadCostumeCard, and varlanChange takes its
 * picture list from Sprites, which checks every picture against the world's content while the
 * scene is being built.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "game/defenders/acceEtext.h"
#include "game/defenders/equipAcce.h"
#include "game/defenders/equipPet.h"
#include "game/defenders/equipSoldier.h"
#include "game/defenders/petEtext.h"
#include "game/defenders/scEtext.h"
#include "game/defenders/solEtext.h"
#include "game/defenders/tcEtext.h"
#include "game/defenders/thomasCostumeData.h"
#include "game/defenders/varlanChange.h"
#include "game/defenders/varlanCostumeData.h"
#include "game/scene/QuestReaders.h"
#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;
using readers::ObjectRef;

namespace {

// Works for a card type that has an integer cost and an indexable text with two object handles. A
// missing cost means 0, which is accepted.
template <class Card>
void ReadCostumeCard(Card& card, const json& s, Context& c) {
  card.cost = c.Int(s, "cost", 0);
  if (card.cost < 0) c.Fail("\"cost\" must not be negative");
  // "text" is optional, and a card without it keeps its handles as they were. If given, it must
  // have exactly two entries: index 0 for not owned, index 1 for owned.
  const auto it = s.find("text");
  if (it == s.end()) return;
  if (!it->is_array() || it->size() != 2)
    c.Fail("\"text\" must list two objects: not owned, owned");
  for (std::size_t i = 0; i < 2; ++i) {
    // ObjectRef looks a path up by key in a JSON object, while here the paths are array entries.
    // Each entry is therefore wrapped as {"path": entry} and read under that key. The wrapper
    // lives for one pass only.
    const json one = {{"path", (*it)[i]}};
    ObjectRef(c, one, "path", card.text[i]);
  }
}

// Returns the picture names in the order listed. Unlike the card's "text", this setting is
// required, and an empty list fails too.
std::vector<std::string> Sprites(Context& c, const json& s) {
  std::vector<std::string> out;
  const auto it = s.find("Sprite");
  // The loop below dereferences the iterator, so it depends on Fail not returning when the key is
  // absent.
  if (it == s.end() || !it->is_array() || it->empty())
    c.Fail("\"Sprite\" must list the costume pictures");
  for (const json& one : *it) {
    if (!one.is_string()) c.Fail("\"Sprite\" must list pictures");
    const std::string picture = one.get<std::string>();
    // Checking here reports a wrong name while the scene loads, instead of when the costume is
    // first shown.
    if (!c.world().content().Exists(picture)) c.Fail("no picture \"" + picture + "\"");
    out.push_back(picture);
  }
  return out;
}

}  // namespace

// Readers pass a component's own initial value as fallback where it has to survive a missing key,
// as with gname and sname, and an empty string elsewhere.
void RegisterEquipReaders(PrefabBuilder& b) {
  b.Register("equipSoldier", [](engine::GameObject& o, const json& s, Context& c) {
    auto& card = o.AddComponent<equipSoldier>();
    card.name = c.String(s, "name", "");
    ObjectRef(c, s, "equipTex", card.equipTex);
  });
  b.Register("equipPet", [](engine::GameObject& o, const json& s, Context& c) {
    auto& card = o.AddComponent<equipPet>();
    card.gname = c.String(s, "gname", card.gname);
    card.sname = c.String(s, "sname", card.sname);
    ObjectRef(c, s, "equipTex", card.equipTex);
  });
  b.Register("equipAcce", [](engine::GameObject& o, const json& s, Context& c) {
    auto& card = o.AddComponent<equipAcce>();
    card.name = c.String(s, "name", "");
    ObjectRef(c, s, "equipTex", card.equipTex);
  });
  // No settings are read for this one or the next, so neither gets links from the scene here.
  b.Register("solEtext",
             [](engine::GameObject& o, const json&, Context&) { o.AddComponent<solEtext>(); });
  b.Register("acceEtext",
             [](engine::GameObject& o, const json&, Context&) { o.AddComponent<acceEtext>(); });
  b.Register("petEtext", [](engine::GameObject& o, const json& s, Context& c) {
    // The component is added inside the argument, and ObjectRef receives a reference to the new
    // component's field.
    ObjectRef(c, s, "equipText", o.AddComponent<petEtext>().equipText);
  });
  b.Register("scEtext", [](engine::GameObject& o, const json& s, Context& c) {
    ObjectRef(c, s, "text", o.AddComponent<scEtext>().text);
  });
  b.Register("tcEtext", [](engine::GameObject& o, const json& s, Context& c) {
    ObjectRef(c, s, "text", o.AddComponent<tcEtext>().text);
  });
  b.Register("varlanCostumeData", [](engine::GameObject& o, const json& s, Context& c) {
    ReadCostumeCard(o.AddComponent<varlanCostumeData>(), s, c);
  });
  b.Register("thomasCostumeData", [](engine::GameObject& o, const json& s, Context& c) {
    ReadCostumeCard(o.AddComponent<thomasCostumeData>(), s, c);
  });
  b.Register("varlanChange", [](engine::GameObject& o, const json& s, Context& c) {
    auto& change = o.AddComponent<varlanChange>();
    change.charType = c.Int(s, "charType", 0);
    // The field has the same name as its settings key, and the whole list is replaced at once
    // after every picture has passed.
    change.Sprite = Sprites(c, s);
  });
}

}  // namespace game
