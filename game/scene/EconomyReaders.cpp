/*
 * Builds the economy's components from JSON: the uiManger controller, the drops, the two kinds of
 * level button, the close buttons and the buttons that name operations. Most of the work is wiring
 * the controller to the objects it shows, hides or writes to. Reading the controller also
 * registers live figures for the state dump, as callbacks that look at its fields when called.
 * Level buttons share one template, which bounds their index by the count the caller gives.
 * Operation names and numbers are checked while the scene is built, and Context::Fail is expected
 * not to return.
 */
#include "game/scene/EconomyReaders.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/economy/Achieve.h"
#include "game/economy/escapeRun.h"
#include "game/economy/relicUpgrade.h"
#include "game/economy/soldierPannel.h"
#include "game/economy/uiCall.h"
#include "game/economy/uiManger.h"
#include "game/economy/upgradeCall.h"
#include "game/localization/LocalizedTextOne.h"
#include "game/localization/LocalizedTextTwo.h"
#include "game/monsters/coinGet.h"
#include "game/monsters/coinMove.h"
#include "game/persistence/CurrentInfo.h"
#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;

using readers::ComponentRef;
using readers::ObjectRef;

namespace {

// Appends to `out` without clearing it, so the JSON decides how many handles there are.
void ObjectRefs(Context& c, const json& s, std::string_view key,
                std::vector<engine::Handle<engine::GameObject>>& out) {
  c.References(s, key, [&out](engine::GameObject& target) -> std::string {
    out.emplace_back(&target);
    return "";
  });
}

// The count is exclusive: for 7 the range is 0 to 6, and both -1 and 7 fail. An absent key gives
// 0.
int Index(Context& c, const json& s, int count) {
  const int n = c.Int(s, "upNumber", 0);
  if (n < 0 || n >= count) c.Fail("\"upNumber\" must be 0 to " + std::to_string(count - 1));
  return n;
}

// The handle is tested before it is followed, so an unset panel counts as closed. An active panel
// under an inactive parent counts as closed too.
bool Open(const engine::Handle<engine::GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}

// The wallet, the open panels and the panel flags, for the state dump.
void AddWalletFigures(engine::World& world, uiManger& ui) {
  // The callback keeps a reference to the controller, which is also passed to Add as the figures'
  // owner; it must not run once the controller is gone. Values are read at each call, and Js is 0
  // while there is no saveInfo.
  world.liveFigures().Add(ui, "wallet", [&ui](nlohmann::ordered_json& out) {
    out = {{"totalCoin", ui.totalCoin},
           {"totaljj", ui.totaljj},
           {"totaljr", ui.totaljr},
           {"Js", ui.saveInfo ? ui.saveInfo->data.Js() : 0}};
  });
  world.liveFigures().Add(ui, "panels", [&ui](nlohmann::ordered_json& out) {
    // Names are gathered from three places without removing duplicates, so an object that is both
    // in "panels" and set as "gameOver" appears twice while open.
    nlohmann::ordered_json open = nlohmann::ordered_json::array();
    for (const auto& panel : ui.panels)
      if (Open(panel)) open.push_back(panel->name());
    for (const auto* shown : {&ui.gameOver, &ui.exitBanner, &ui.storyText, &ui.key})
      if (Open(*shown)) open.push_back((*shown)->name());
    for (std::size_t i = 0; i < ui.replayButton.size(); ++i)
      if (Open(ui.replayButton[i])) open.push_back(ui.replayButton[i]->name());
    out = {{"open", std::move(open)},
           {"pannelOnflag", ui.pannelOnflag},
           {"pannelOnflag01", ui.pannelOnflag01},
           {"pannelOnflag02", ui.pannelOnflag02},
           {"exitOnOff", ui.exitOnOff}};
  });
}

// The store's result panels, inventory lists, detail pages and the quest box.
void ReadDrawPanels(uiManger& ui, const json& s, Context& c) {
  // Pairs a JSON key with the address of the field it fills. The first pair spells out its type so
  // that the list's type can be deduced; the rest follow it. A new panel needs just one more pair,
  // provided its field is a handle to an object.
  for (auto [key, field] : {std::pair{"soldierSpannel", &ui.soldierSpannel},
                            {"petStorePannel", &ui.petStorePannel},
                            {"acceSpannel", &ui.acceSpannel},
                            {"solPetSpawnPannel", &ui.solPetSpawnPannel},
                            {"soldierDatas", &ui.soldierDatas},
                            {"petGroundData", &ui.petGroundData},
                            {"petSkyData", &ui.petSkyData},
                            {"acceDatas", &ui.acceDatas},
                            {"soldierBack", &ui.soldierBack},
                            {"petPannel", &ui.petPannel},
                            {"acceBack", &ui.acceBack}})
    ObjectRef(c, s, key, *field);
  ComponentRef(c, s, "achieve", ui.achieve, "quest box (Achieve)");
}

// The active quest and the last draw, for the state dump.
void AddDrawFigures(engine::World& world, uiManger& ui) {
  world.liveFigures().Add(ui, "quest", [&ui](nlohmann::ordered_json& out) {
    // Fetched anew at each call. Without a quest the level is -1 rather than 0, so the two cases
    // can be told apart.
    const Achieve* quest = ui.achieve.get();
    out = {
        {"kind", quest ? quest->Kind() : 0},         {"level", quest ? quest->Level() : -1},
        {"progress", quest ? quest->Progress() : 0}, {"target", quest ? quest->Target() : 0},
        {"claimable", quest && quest->Claimable()},  {"boxOpen", quest && Open(quest->questBox)}};
  });
  world.liveFigures().Add(ui, "draw", [&ui](nlohmann::ordered_json& out) {
    // Indexed directly by card.pool, so the order must match the pool numbers: 0 soldier, 1 pet, 2
    // acce. A further pool needs a name here before a card can carry it.
    static const char* const kPools[] = {"soldier", "pet", "acce"};
    nlohmann::ordered_json cards = nlohmann::ordered_json::array();
    for (const auto& card : ui.lastDraw)
      cards.push_back({{"pool", kPools[card.pool]}, {"kind", card.kind}, {"type", card.type}});
    bool revealing = false;
    int shown = 0;
    // Sums over the result panels that are open and carry a soldierPannel; closed ones are skipped
    // even if they still hold cards. With 2 cards shown on one and 3 on another, shownCards is 5,
    // and revealing is true if at least one of them is still revealing.
    for (const auto* panel : {&ui.soldierSpannel, &ui.petStorePannel, &ui.acceSpannel}) {
      const soldierPannel* results = *panel ? (*panel)->GetComponent<soldierPannel>() : nullptr;
      if (!results || !(*panel)->activeInHierarchy()) continue;
      revealing = revealing || results->Revealing();
      shown += results->ShownCards();
    }
    out = {{"cards", std::move(cards)},
           {"soldierSpawnCount", ui.soldierSpawnCount},
           {"soldierBuying", ui.soldierBuying},
           {"revealing", revealing},
           {"shownCards", shown}};
  });
}

void ReadUiManger(engine::GameObject& o, const json& s, Context& c) {
  auto& ui = o.AddComponent<uiManger>();
  ui.coinDrop = c.Int(s, "coinDrop", ui.coinDrop);
  ui.CostNum = c.Int(s, "CostNum", ui.CostNum);
  // Zero passes for both; the check comes after both reads, so it also covers the class defaults.
  if (ui.coinDrop < 0 || ui.CostNum < 0)
    c.Fail("\"coinDrop\" and \"CostNum\" must not be negative");
  ObjectRef(c, s, "Totalcoin", ui.Totalcoin);
  ObjectRef(c, s, "Totaljj", ui.Totaljj);
  ObjectRef(c, s, "Totaljr", ui.Totaljr);
  ObjectRef(c, s, "clover", ui.clover);
  ObjectRef(c, s, "thomasText", ui.thomasText);
  ObjectRef(c, s, "varlanText", ui.varlanText);
  ObjectRef(c, s, "storeText", ui.storeText);
  ObjectRef(c, s, "drawText", ui.drawText);
  ObjectRef(c, s, "coinTarget", ui.coinTarget);
  ObjectRef(c, s, "relictarget", ui.relictarget);
  ObjectRef(c, s, "clovertarget", ui.clovertarget);
  readers::ObjectArray(c, s, "coinHide", ui.coinHide);
  readers::ObjectArray(c, s, "maxLev", ui.maxLev);
  ObjectRef(c, s, "gameOver", ui.gameOver);
  readers::ObjectArray(c, s, "replayButton", ui.replayButton);
  // Not "key": in scene files that word names a text key.
  ObjectRef(c, s, "lock", ui.key);
  ObjectRef(c, s, "storyText", ui.storyText);
  ObjectRef(c, s, "tutoFinger", ui.tutoFinger);
  readers::ObjectArray(c, s, "tutoObj", ui.tutoObj);
  ObjectRef(c, s, "exitBanner", ui.exitBanner);
  ComponentRef(c, s, "autoAttack", ui.autoAttack, "toggle");
  // The auto-replay switch is the controller's own: it drives AutoReplay.
  c.Reference(s, "autoReplay", [&ui](engine::GameObject& target) -> std::string {
    // The lookup is written out rather than left to ComponentRef because the toggle also gets a
    // listener here.
    auto* toggle = target.GetComponent<engine::Toggle>();
    if (!toggle) return "\"" + target.Path() + "\" has no toggle";
    ui.autoReplay = toggle;
    uiManger* owner = &ui;
    // The listener holds this handle by value instead of a reference to the controller. If the
    // toggle outlives the controller, the test inside finds the handle empty and the change is
    // ignored.
    engine::Handle<uiManger> alive(owner);
    toggle->onValueChanged.AddListener([alive](bool on) {
      if (alive) alive->AutoReplay(on);
    });
    return "";
  });
  c.References(s, "buffToggle", [&ui](engine::GameObject& target) -> std::string {
    auto* toggle = target.GetComponent<engine::Toggle>();
    if (!toggle) return "\"" + target.Path() + "\" has no toggle";
    // Toggles are appended as their references are handled, and they get no listener here, unlike
    // the auto-replay switch.
    ui.buffToggle.emplace_back(toggle);
    return "";
  });
  // This is the list that the "panels" figure walks, so a panel left out of it does not show up
  // there through this route.
  ObjectRefs(c, s, "panels", ui.panels);
  ReadDrawPanels(ui, s, c);
  ObjectRef(c, s, "monsterCodexAll", ui.monsterCodexAll);
  ObjectRef(c, s, "codexRedCheck", ui.codexRedCheck);
  readers::ObjectArray(c, s, "dailyObj", ui.dailyObj);
  AddWalletFigures(c.world(), ui);
  AddDrawFigures(c.world(), ui);
}

template <class Panel, class Line>
void ReadLevelButton(Panel& p, const json& s, Context& c, int count, const char* lineWhat) {
  // Panel may be any type with these field names, which is how two unrelated button classes share
  // the code. Line is given explicitly by the caller, and lineWhat is the wording that goes with
  // it.
  p.upNumber = Index(c, s, count);
  ObjectRef(c, s, "costText", p.costText);
  ObjectRef(c, s, "levelText", p.levelText);
  ObjectRef(c, s, "sparkle", p.sparkle);
  ComponentRef<Line>(c, s, "valueLine", p.valueLine, lineWhat);
}

}  // namespace

void RegisterEconomyReaders(PrefabBuilder& b) {
  b.Register("uiManger", ReadUiManger);
  b.Register("coinMove", [](engine::GameObject& o, const json& s, Context& c) {
    auto& m = o.AddComponent<coinMove>();
    m.smoothTime = c.Float(s, "smoothTime", m.smoothTime);
    // The negated comparison refuses NaN as well as zero and negative times.
    if (!(m.smoothTime > 0.0f)) c.Fail("\"smoothTime\" must be above 0");
    m.relic = c.Bool(s, "relic", false);
    m.clover = c.Bool(s, "clover", false);
  });
  b.Register("coinGet",
             [](engine::GameObject& o, const json&, Context&) { o.AddComponent<coinGet>(); });
  b.Register("upgradeCall", [](engine::GameObject& o, const json& s, Context& c) {
    // Seven upgrades, so "upNumber" runs from 0 to 6. This count has to grow if an eighth is
    // added.
    ReadLevelButton<upgradeCall, LocalizedTextOne>(o.AddComponent<upgradeCall>(), s, c, 7,
                                                   "upgrade value line (LocalizedTextOne)");
  });
  b.Register("relicUpgrade", [](engine::GameObject& o, const json& s, Context& c) {
    // Six relics, so "upNumber" runs from 0 to 5, and the value line is of a different type from
    // the upgrade button's.
    ReadLevelButton<relicUpgrade, LocalizedTextTwo>(o.AddComponent<relicUpgrade>(), s, c, 6,
                                                    "relic value line (LocalizedTextTwo)");
  });
  b.Register("escapeRun", [](engine::GameObject& o, const json& s, Context& c) {
    auto& e = o.AddComponent<escapeRun>();
    e.pannel01 = c.Bool(s, "pannel01", false);
    e.pannel02 = c.Bool(s, "pannel02", false);
    ComponentRef(c, s, "realButton", e.realButton, "button");
  });
  b.Register("uiCall", [](engine::GameObject& o, const json& s, Context& c) {
    auto& call = o.AddComponent<uiCall>();
    // The key may be absent, which leaves the list empty; if present it must be an array, even for
    // a single operation.
    if (const auto it = s.find("calls"); it != s.end()) {
      if (!it->is_array()) c.Fail("\"calls\" must list operation names");
      for (const json& name : *it) {
        // The type is tested first because get<std::string>() throws on a number or an object.
        // Checking against Known here means a misspelt operation fails while the scene is built
        // instead of when the button is pressed. The names keep their order from the file.
        if (!name.is_string() || !uiCall::Known(name.get<std::string>()))
          c.Fail("\"calls\": unknown operation " + name.dump());
        call.calls.push_back(name.get<std::string>());
      }
    }
    // Objects to show and to hide are separate lists of any length, while "pannel" is a single
    // link.
    ObjectRefs(c, s, "show", call.show);
    ObjectRefs(c, s, "hide", call.hide);
    ObjectRef(c, s, "pannel", call.pannel);
  });
}

}  // namespace game
