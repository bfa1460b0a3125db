/*
 * Turns the JSON settings of item cards, level buttons and level displays into components on game
 * objects. RegisterItemReaders hands the builder a reader for each type name, and the builder runs
 * it when it meets that type in a description. A reader adds its component, sets plain values at
 * once and passes on the paths of other objects. Picture paths wait in the builder's queue until
 * their targets can be looked up, and are then checked by name before they are stored. The
 * component must therefore stay in place until the queue is resolved.
 */
#include "game/scene/ItemReaders.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/common/ItemKind.h"
#include "game/defenders/equipAcce.h"
#include "game/defenders/equipPet.h"
#include "game/defenders/equipSoldier.h"
#include "game/economy/acceDamage.h"
#include "game/economy/acceData.h"
#include "game/economy/acceLevelCheck.h"
#include "game/economy/acceUpgrade.h"
#include "game/economy/levelCheck.h"
#include "game/economy/petData.h"
#include "game/economy/petLevelCheck.h"
#include "game/economy/petUpgrade.h"
#include "game/economy/solUpgrade.h"
#include "game/economy/soldierData.h"
#include "game/scene/QuestReaders.h"
#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;
using readers::ComponentRef;
using readers::ObjectRef;

namespace {

// A card picture, whose name must be the prefix and a kind below `count`.
void PictureRef(Context& c, const json& s, std::string_view key,
                engine::Handle<engine::GameObject>& out, std::string prefix, int count) {
  // The callback runs after this function has returned, when the paths are resolved. The prefix
  // and count are therefore copied into it, while `out` is held by reference and must still exist
  // by then.
  c.Reference(s, key, [&out, prefix, count](engine::GameObject& target) -> std::string {
    const int kind = KindFromName(target.name(), prefix.size());
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test. The kind must lie below the count: with a count of 5, kinds 0 to 4 pass and 5 is
    // refused with "a kind 0 to 4".
    if (target.name().rfind(prefix, 0) != 0 || kind < 0 || kind >= count)
      return "\"" + target.Path() + "\" is not named \"" + prefix + "\" and a kind 0 to " +
             std::to_string(count - 1);
    // Stored only after the checks, so a refused target leaves the field as it was. The empty
    // string tells the resolver that all went well.
    out = &target;
    return "";
  });
}

void SoldierPicture(Context& c, const json& s, std::string_view key,
                    engine::Handle<engine::GameObject>& out) {
  PictureRef(c, s, key, out, "soldier", kSoldierKinds);
}

void AccePicture(Context& c, const json& s, std::string_view key,
                 engine::Handle<engine::GameObject>& out) {
  PictureRef(c, s, key, out, "acce", kAcceKinds);
}

void PetPicture(Context& c, const json& s, std::string_view key, petType type,
                engine::Handle<engine::GameObject>& out) {
  // Ground and sky pets have their own name prefixes and their own numbers of kinds, so the caller
  // must know the type before it asks for the picture.
  if (type == petType::ground)
    PictureRef(c, s, key, out, "petg", kGroundPetKinds);
  else
    PictureRef(c, s, key, out, "pets", kSkyPetKinds);
}

// "_petType": "ground" or "sky", or the numbers 0 and 1.
petType PetTypeOf(Context& c, const json& s) {
  const auto it = s.find("_petType");
  // A card without the setting counts as a ground pet.
  if (it == s.end()) return petType::ground;
  if (it->is_string()) {
    const std::string name = it->get<std::string>();
    if (name == "ground") return petType::ground;
    if (name == "sky") return petType::sky;
    // Fail throws, so a misspelt word never reaches the number check below, which would give a
    // misleading message about whole numbers.
    c.Fail("\"_petType\" must be \"ground\" or \"sky\"");
  }
  const int n = c.Int(s, "_petType", 0);
  // Checked before the cast, so that no number besides 0 and 1 is turned into a petType.
  if (n != 0 && n != 1) c.Fail("\"_petType\" must be 0 (ground) or 1 (sky)");
  return static_cast<petType>(n);
}

// Reads a number for a stat. Float checks a given value but returns the fallback unchecked, so the
// test here also covers a component's own default.
float Stat(Context& c, const json& s, std::string_view key, float fallback) {
  const float value = c.Float(s, key, fallback);
  if (!std::isfinite(value)) c.Fail("\"" + std::string(key) + "\" must be a finite number");
  return value;
}

// A template, because the panels are used by their field names alone: a type with costText,
// levelText00 and levelText fits without a shared base class.
template <class Panel>
void LevelTexts(Context& c, const json& s, Panel& p) {
  ObjectRef(c, s, "costText", p.costText);
  ObjectRef(c, s, "levelText00", p.levelText00);
  ObjectRef(c, s, "levelText", p.levelText);
}

// Adds the before and after texts for the panels that preview a stat; solUpgrade has no such
// preview and calls LevelTexts directly.
template <class Panel>
void PreviewTexts(Context& c, const json& s, Panel& p) {
  LevelTexts(c, s, p);
  ObjectRef(c, s, "beforeText", p.beforeText);
  ObjectRef(c, s, "afterText", p.afterText);
}

void RegisterCards(PrefabBuilder& b) {
  b.Register("soldierData", [](engine::GameObject& o, const json& s, Context& c) {
    auto& card = o.AddComponent<soldierData>();
    ObjectRef(c, s, "sCount", card.sCount);
    SoldierPicture(c, s, "solImage", card.solImage);
    ObjectRef(c, s, "Slider", card.Slider);
    ComponentRef(c, s, "equip", card.equip, "soldier equip button (equipSoldier)");
  });
  b.Register("petData", [](engine::GameObject& o, const json& s, Context& c) {
    auto& card = o.AddComponent<petData>();
    // The type has to be set before the picture is read, since PetPicture picks the name prefix
    // and the limit from it.
    card._petType = PetTypeOf(c, s);
    ObjectRef(c, s, "soulCount", card.soulCount);
    PetPicture(c, s, "petImage", card._petType, card.petImage);
    ComponentRef(c, s, "equip", card.equip, "pet equip button (equipPet)");
  });
  b.Register("acceData", [](engine::GameObject& o, const json& s, Context& c) {
    auto& card = o.AddComponent<acceData>();
    ObjectRef(c, s, "pieceCount", card.pieceCount);
    // Keys are matched with their case: this card and acceDamage read "acceimage", while
    // acceLevelCheck reads "acceImage".
    AccePicture(c, s, "acceimage", card.acceimage);
    ComponentRef(c, s, "equip", card.equip, "accessory equip button (equipAcce)");
  });
  b.Register("acceDamage", [](engine::GameObject& o, const json& s, Context& c) {
    auto& stat = o.AddComponent<acceDamage>();
    // The field's present value is the fallback, so a stat missing from the settings keeps the
    // default the component was created with.
    stat.basicDamage = Stat(c, s, "basicDamage", stat.basicDamage);
    stat.upDamage = Stat(c, s, "upDamage", stat.upDamage);
    stat.addDamage = Stat(c, s, "addDamage", stat.addDamage);
    AccePicture(c, s, "acceimage", stat.acceimage);
  });
}

void RegisterLevelPanels(PrefabBuilder& b) {
  b.Register("solUpgrade", [](engine::GameObject& o, const json& s, Context& c) {
    auto& panel = o.AddComponent<solUpgrade>();
    ComponentRef(c, s, "upNumber", panel.upNumber, "soldier card (soldierData)");
    LevelTexts(c, s, panel);
  });
  b.Register("petUpgrade", [](engine::GameObject& o, const json& s, Context& c) {
    auto& panel = o.AddComponent<petUpgrade>();
    // A pet's damage figures sit on the panel itself. The accessory panel below links to an
    // acceDamage component instead.
    panel.basicDamage = Stat(c, s, "basicDamage", panel.basicDamage);
    panel.upDamage = Stat(c, s, "upDamage", panel.upDamage);
    ComponentRef(c, s, "upNumber", panel.upNumber, "pet card (petData)");
    PreviewTexts(c, s, panel);
  });
  b.Register("acceUpgrade", [](engine::GameObject& o, const json& s, Context& c) {
    auto& panel = o.AddComponent<acceUpgrade>();
    ComponentRef(c, s, "acceDamage", panel.acceDamage, "accessory stat (acceDamage)");
    ComponentRef(c, s, "upNumber", panel.upNumber, "accessory card (acceData)");
    PreviewTexts(c, s, panel);
  });
  b.Register("levelCheck", [](engine::GameObject& o, const json& s, Context& c) {
    auto& check = o.AddComponent<levelCheck>();
    SoldierPicture(c, s, "solImage", check.solImage);
    ObjectRef(c, s, "levelText", check.levelText);
  });
  b.Register("petLevelCheck", [](engine::GameObject& o, const json& s, Context& c) {
    auto& check = o.AddComponent<petLevelCheck>();
    // As on the pet card, the type comes first because the picture check depends on it.
    check._petType = PetTypeOf(c, s);
    PetPicture(c, s, "petImage", check._petType, check.petImage);
    ObjectRef(c, s, "levelText", check.levelText);
  });
  b.Register("acceLevelCheck", [](engine::GameObject& o, const json& s, Context& c) {
    auto& check = o.AddComponent<acceLevelCheck>();
    AccePicture(c, s, "acceImage", check.acceImage);
    ObjectRef(c, s, "levelText", check.levelText);
  });
}

}  // namespace

// One call covers the equip and store button readers too, so a builder set up through it can build
// the cards together with the equip buttons they link to.
void RegisterItemReaders(PrefabBuilder& b) {
  RegisterCards(b);
  RegisterLevelPanels(b);
  RegisterEquipReaders(b);
  RegisterStoreButtons(b);
}

}  // namespace game
