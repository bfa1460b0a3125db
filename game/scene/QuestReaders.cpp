/*
 * Builds the quest box, the draw panel with its result cards, and the store buttons from content.
 * Lists, prices and operation names are checked as they are read, so bad content stops the build
 * instead of failing during play. Links to other objects are queued and made once those objects
 * exist; for the quest's buttons that is also when the click listeners are attached. The listeners
 * hold handles and test them before use, because a button may outlive the quest or toggle it acts
 * on.
 */
#include "game/scene/QuestReaders.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/economy/Achieve.h"
#include "game/economy/AchieveList.h"
#include "game/economy/petimageChange.h"
#include "game/economy/solUpgrade.h"
#include "game/economy/soldierPannel.h"
#include "game/economy/solimageChange.h"
#include "game/economy/storeCall.h"
#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;
using readers::ComponentRef;
using readers::ObjectRef;

namespace {

// A list of content pictures, each of which must exist.
std::vector<std::string> Pictures(Context& c, const json& s, std::string_view key) {
  // A missing key gives an empty list, while a key that is present must hold an array of names of
  // existing pictures. The order of the content is kept.
  std::vector<std::string> out;
  const auto it = s.find(std::string(key));
  if (it == s.end()) return out;
  if (!it->is_array()) c.Fail("\"" + std::string(key) + "\" must list pictures");
  for (const json& one : *it) {
    if (!one.is_string()) c.Fail("\"" + std::string(key) + "\" must list pictures");
    const std::string picture = one.get<std::string>();
    if (!c.world().content().Exists(picture)) c.Fail("no picture \"" + picture + "\"");
    out.push_back(picture);
  }
  return out;
}

// Unlike the picture lists, "aListNum" is required, though an empty array passes here.
std::vector<std::int32_t> Kinds(Context& c, const json& s) {
  std::vector<std::int32_t> kinds;
  const auto it = s.find("aListNum");
  if (it == s.end() || !it->is_array()) c.Fail("\"aListNum\" must list the quest kinds");
  for (const json& one : *it) {
    if (!one.is_number_integer()) c.Fail("\"aListNum\" must list whole numbers");
    // Read as 64 bits and range-checked before narrowing: 4294967297 is refused here, whereas a
    // direct cast to 32 bits would turn it into kind 1. The range in the message is plain text and
    // has to follow kQuestKinds.
    const auto kind = one.get<std::int64_t>();
    if (kind < 0 || kind >= kQuestKinds)
      c.Fail("\"aListNum\": " + std::to_string(kind) + " is no quest kind (0 to 19)");
    kinds.push_back(static_cast<std::int32_t>(kind));
  }
  return kinds;
}

void ReadAchieve(engine::GameObject& o, const json& s, Context& c) {
  auto& quest = o.AddComponent<Achieve>();
  const std::string file = c.String(s, "achieveList", "achievements.json");
  const auto text = c.world().content().Read(file);
  if (!text) c.Fail("the quest catalogue \"" + file + "\" is missing");
  // Parsed afresh for each quest component, and handed over only after the kinds have been checked
  // against it.
  auto list = std::make_shared<AchieveList>();
  if (const std::string error = ParseAchieveList(*text, *list); !error.empty())
    c.Fail(file + ": " + error);
  quest.aListNum = Kinds(c, s);
  // Needs both the parsed catalogue and the kinds, so it runs after the two are read and before
  // the list is moved away.
  if (const std::string error = CheckDrawableKinds(quest.aListNum, *list); !error.empty())
    c.Fail(error);
  quest.achieveList = std::move(list);
  ObjectRef(c, s, "questBox", quest.questBox);
  ObjectRef(c, s, "desAText", quest.desAText);
  ObjectRef(c, s, "AchieveNum", quest.AchieveNum);
  ObjectRef(c, s, "rewardNum", quest.rewardNum);
  ObjectRef(c, s, "rewardEffect", quest.rewardEffect);
  ObjectRef(c, s, "jamAni", quest.jamAni);
  // The box toggle on the quest's own object, and the claim button.
  if (auto* toggle = o.GetComponent<engine::Toggle>()) {
    engine::Handle<Achieve> alive(&quest);
    toggle->onValueChanged.AddListener([alive](bool on) {
      if (alive) alive->QuestBoxOnOff(on);
    });
  }
  // Declared outside the block above because the claim button needs it even when the object has no
  // toggle.
  engine::Handle<Achieve> alive(&quest);
  // The box's own close button switches the box toggle off, so the back key can close it.
  const engine::Handle<engine::Toggle> boxToggle(o.GetComponent<engine::Toggle>());
  // The returned text is the problem to report, so a path to an object without a button is a
  // content error, and an empty string accepts the target.
  c.Reference(s, "closeButton", [boxToggle](engine::GameObject& target) -> std::string {
    auto* button = target.GetComponent<engine::Button>();
    if (!button) return "\"" + target.Path() + "\" has no button";
    button->AddListener([boxToggle] {
      if (boxToggle) boxToggle->SetIsOn(false);
    });
    return "";
  });
  c.Reference(s, "claimButton", [alive](engine::GameObject& target) -> std::string {
    auto* button = target.GetComponent<engine::Button>();
    if (!button) return "\"" + target.Path() + "\" has no button";
    button->AddListener([alive] {
      if (alive) alive->JemAddAchieveChange();
    });
    return "";
  });
}

// A missing price counts as 0, and a negative one is refused.
int Price(Context& c, const json& s, std::string_view key) {
  const int price = c.Int(s, key, 0);
  if (price < 0) c.Fail("\"" + std::string(key) + "\" must not be negative");
  return price;
}

void RegisterDraws(PrefabBuilder& b) {
  b.Register("soldierPannel", [](engine::GameObject& o, const json& s, Context& c) {
    auto& panel = o.AddComponent<soldierPannel>();
    panel.solimage = Pictures(c, s, "solimage");
    panel.gradeimage = Pictures(c, s, "gradeimage");
    // Either no grade frames at all or exactly three; a list of two, for example, stops the build.
    if (!panel.gradeimage.empty() && panel.gradeimage.size() != 3)
      c.Fail("\"gradeimage\" must list the frames of the three grades");
    // The list may be left out, but when present its length must equal that of the array in the
    // component, and paths are matched to slots by position.
    readers::ObjectArray(c, s, "rebuyButton", panel.rebuyButton);
    ObjectRef(c, s, "skipButton", panel.skipButton);
    ObjectRef(c, s, "closeButton", panel.closeButton);
  });
  b.Register("solimageChange", [](engine::GameObject& o, const json& s, Context& c) {
    auto& card = o.AddComponent<solimageChange>();
    // The last argument only completes the error message, as in "Canvas/Panel" has no result panel
    // (soldierPannel).
    ComponentRef(c, s, "soldierPannel", card.soldierPannel, "result panel (soldierPannel)");
    ObjectRef(c, s, "soldierimage", card.soldierimage);
    card.nameKey = c.String(s, "nameKey", "");
    readers::ObjectArray(c, s, "gradeEffect", card.gradeEffect);
  });
  b.Register("petimageChange", [](engine::GameObject& o, const json& s, Context& c) {
    auto& card = o.AddComponent<petimageChange>();
    ComponentRef(c, s, "petPannel", card.petPannel, "result panel (soldierPannel)");
    ObjectRef(c, s, "petImage", card.petImage);
    readers::ObjectArray(c, s, "gradeEffect", card.gradeEffect);
  });
}

}  // namespace

// Kept outside the unnamed namespace because other readers include it too. Registering it twice
// does no harm, as the same reader is simply stored again.
void RegisterStoreButtons(PrefabBuilder& b) {
  b.Register("storeCall", [](engine::GameObject& o, const json& s, Context& c) {
    auto& call = o.AddComponent<storeCall>();
    call.call = c.String(s, "call", "");
    // Checked at build time, so a misspelt operation is reported with its file and entry rather
    // than when the button is pressed.
    if (!storeCall::Known(call.call)) c.Fail("\"call\": unknown operation \"" + call.call + "\"");
    call.cost = Price(c, s, "cost");
    call.target = c.String(s, "target", "");
    ComponentRef(c, s, "pannel", call.pannel, "result panel (soldierPannel)");
    ComponentRef(c, s, "card", call.card, "soldier level panel (solUpgrade)");
    ObjectRef(c, s, "costText", call.costText);
  });
}

void RegisterQuestReaders(PrefabBuilder& b) {
  b.Register("Achieve", ReadAchieve);
  RegisterDraws(b);
  RegisterStoreButtons(b);
}

}  // namespace game
