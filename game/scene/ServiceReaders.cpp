/*
 * Gives the scene builder the functions that turn a component's JSON settings into a component on
 * its object. RegisterServiceReaders stores them under their type names, and the builder runs one
 * with the object, the settings and the build context. A reader typically adds its component,
 * fills the fields, resolves references to other objects and reports bad data through c.Fail. Code
 * after a c.Fail relies on that call not returning. Some readers also register live figures,
 * functions that read the component or the world when they run, long after the settings were read.
 */
#include "game/scene/ServiceReaders.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/economy/dailyTimer.h"
#include "game/economy/uiManger.h"
#include "game/flow/gameManger.h"
#include "game/monsters/CodexRank.h"
#include "game/monsters/monsterCodex.h"
#include "game/persistence/CurrentInfo.h"
#include "game/scene/ReaderHelpers.h"
#include "game/services/desktopServices.h"
#include "game/services/gameCenterCheck.h"
#include "game/services/gpgCall.h"
#include "game/services/gpgManger.h"
#include "game/services/progressRestore.h"
#include "game/services/signInStatus.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;
using readers::ComponentRef;
using readers::ObjectRef;

namespace {

// Settings that are left out keep the component's own defaults, except achievementIds, which has
// to be given in full.
void ReadGpgManger(engine::GameObject& o, const json& s, Context& c) {
  auto& g = o.AddComponent<gpgManger>();
  g.leaderboardId = c.String(s, "leaderboardId", "");
  g.loginTries = c.Int(s, "loginTries", g.loginTries);
  if (g.loginTries < 1) c.Fail("\"loginTries\" must be at least 1");
  const auto it = s.find("achievementIds");
  // These tests go from presence to type to length, since each one is only valid once the one
  // before has passed. The loop below then indexes the JSON list by the component's array size
  // without checking again.
  if (it == s.end() || !it->is_array() || it->size() != g.achievementIds.size())
    c.Fail("\"achievementIds\" must list the 8 day-milestone achievements");
  for (std::size_t i = 0; i < g.achievementIds.size(); ++i) {
    if (!(*it)[i].is_string()) c.Fail("\"achievementIds\" entries must be texts");
    g.achievementIds[i] = (*it)[i].get<std::string>();
  }
  ObjectRef(c, s, "conflictPanel", g.conflictPanel);
  engine::World& world = c.world();
  // The function holds a plain reference to g and reads it at each call, so it must not run once
  // the component is gone.
  world.liveFigures().Add(g, "services", [&g](nlohmann::ordered_json& out) {
    out = {{"signedIn", g.CheckLogin()},
           {"signIn", g.SignInState()},
           {"backend", g.BackendState()},
           {"reportedDay", g.LastReportedScore()},
           {"notice", g.LastNotice()}};
  });
}

// Sets up one slot of the daily calendar, numbered 1 to 10.
void ReadDailyTimer(engine::GameObject& o, const json& s, Context& c) {
  auto& d = o.AddComponent<dailyTimer>();
  d.dailyNum = c.Int(s, "dailyNum", d.dailyNum);
  if (d.dailyNum < 1 || d.dailyNum > 10) c.Fail("\"dailyNum\" must be 1 to 10");
  ObjectRef(c, s, "dailyText", d.dailyText);
  ObjectRef(c, s, "openMark", d.openMark);
  // Looked up at once, not by a deferred reference, so the Toggle must already be on the object
  // when this reader runs.
  d.switchOff = o.GetComponent<engine::Toggle>();
  if (!d.switchOff) c.Fail("a daily slot needs a Toggle on its object");
  // The figures below describe the whole calendar, so slot 1 alone registers them and the other
  // nine slots add nothing.
  if (d.dailyNum != 1) return;
  c.world().liveFigures().Add(d, "daily", [&d](nlohmann::ordered_json& out) {
    // Looked up at each call, since these objects may be absent: without a CurrentInfo the number
    // reads 0, and without the managers the flags read false.
    const auto* info = d.world().FindObjectOfType<CurrentInfo>();
    const uiManger* ui = uiManger::instance.get();
    out = {{"DailyNum", info ? info->data.DailyNum() : 0},
           {"dayReceive", gameManger::instance && gameManger::instance->dayReceive},
           {"marker", ui && ui->dailyObj[1] && ui->dailyObj[1]->activeSelf()},
           {"entry", ui && ui->dailyObj[0] && ui->dailyObj[0]->activeSelf()}};
  });
}

// A missing "_codexType" counts as "nomal", while an unknown text fails. There is no return after
// c.Fail, so it has to leave the function.
codexType CodexTypeOf(Context& c, const json& s) {
  const std::string kind = c.String(s, "_codexType", "nomal");
  if (kind == "nomal") return codexType::nomal;
  if (kind == "middle") return codexType::middle;
  if (kind == "boss") return codexType::boss;
  c.Fail("\"_codexType\" must be nomal, middle or boss");
}

// The codex number comes from the object's name, not from the settings, so renaming the object
// changes which monster the entry stands for.
void ReadMonsterCodex(engine::GameObject& o, const json& s, Context& c) {
  auto& m = o.AddComponent<monsterCodex>();
  m._codexType = CodexTypeOf(c, s);
  // The number serves as an index into the record's monsterRank and monsterReward, and the figures
  // below look for entries from 0 to 99 only.
  if (monsterCodex::NumberOf(o.name()) < 0 || monsterCodex::NumberOf(o.name()) >= 100)
    c.Fail("a codex entry's name is \"codex\" and its codex number, 0 to 99");
  ObjectRef(c, s, "monsterBuffe", m.monsterBuffe);
  ObjectRef(c, s, "receiveDone", m.receiveDone);
  ObjectRef(c, s, "monsterCount", m.monsterCount);
  ObjectRef(c, s, "jemRward", m.jemRward);
  ObjectRef(c, s, "redCheck", m.redCheck);
  const auto icons = s.find("rankIcon");
  if (icons == s.end() || !icons->is_array() || icons->size() != 3)
    c.Fail("\"rankIcon\" must list 3 object paths");
  for (std::size_t i = 0; i < 3; ++i) {
    // ObjectRef looks a path up by key in an object, so each list element is wrapped in an object
    // of its own: an element "A/B" becomes {"path": "A/B"}.
    const json one = {{"path", (*icons)[i]}};
    ObjectRef(c, one, "path", m.rankIcon[i]);
  }
  // The claim button is optional. The callback answers with an error text, and an empty text means
  // that the reference was accepted.
  if (const auto button = s.find("claim"); button != s.end()) {
    c.Reference(s, "claim", [&m](engine::GameObject& target) -> std::string {
      auto* b = target.GetComponent<engine::Button>();
      if (!b) return "\"" + target.Path() + "\" has no button";
      m.claimButton = &target;
      // The listener is kept by a button that may sit on another object and outlast this entry, so
      // it holds a handle and does nothing once the entry is gone.
      engine::Handle<monsterCodex> alive(&m);
      b->AddListener([alive] {
        if (alive) alive->codexReward();
      });
      return "";
    });
  }
  // The list covers all entries and does not depend on m, so whichever entry's function runs gives
  // the same result. It captures the world itself, so that it does not need the build context
  // later.
  c.world().liveFigures().Add(m, "codex", [&world = c.world()](nlohmann::ordered_json& out) {
    // Set before the early return, so that without a CurrentInfo the figure is an empty list.
    out = nlohmann::ordered_json::array();
    const auto* info = world.FindObjectOfType<CurrentInfo>();
    if (!info) return;
    for (int n = 0; n < 100; ++n) {
      const monsterCodex* entry = monsterCodex::Find(n);
      // Numbers with no entry in the scene are left out, so a position in the list is not the
      // codex number; "num" carries that.
      if (!entry) continue;
      out.push_back({{"num", n},
                     {"rank", info->data.monsterRank[static_cast<std::size_t>(n)]},
                     {"count", info->data.monsterReward[static_cast<std::size_t>(n)]},
                     {"claimable", entry->Claimable()}});
    }
  });
}

}  // namespace

void RegisterServiceReaders(PrefabBuilder& b) {
  b.Register("gpgManger", ReadGpgManger);
  b.Register("desktopServices", [](engine::GameObject& o, const json& s, Context& c) {
    auto& d = o.AddComponent<desktopServices>();
    ComponentRef(c, s, "gpg", d.gpg, "gpgManger");
    ObjectRef(c, s, "achievePanel", d.achievePanel);
    ObjectRef(c, s, "leaderPanel", d.leaderPanel);
  });
  b.Register("signInStatus",
             [](engine::GameObject& o, const json&, Context&) { o.AddComponent<signInStatus>(); });
  b.Register("gameCenterCheck", [](engine::GameObject& o, const json& s, Context& c) {
    ComponentRef(c, s, "realButton", o.AddComponent<gameCenterCheck>().realButton, "button");
  });
  b.Register("gpgCall", [](engine::GameObject& o, const json& s, Context& c) {
    auto& g = o.AddComponent<gpgCall>();
    g.call = c.String(s, "call", "");
    // Checked while the scene is built, so a misspelt operation shows up here and not at the first
    // press of the button.
    if (!gpgCall::Known(g.call)) c.Fail("\"call\": unknown operation \"" + g.call + "\"");
    auto* button = o.GetComponent<engine::Button>();
    if (!button) c.Fail("a gpgCall needs a Button on its object");
    g.Bind(*button);
  });
  b.Register("progressRestore", [](engine::GameObject& o, const json& s, Context& c) {
    auto& r = o.AddComponent<progressRestore>();
    readers::ObjectArray(c, s, "entries", r.entries);
    ObjectRef(c, s, "emptyText", r.emptyText);
    c.world().liveFigures().Add(r, "restore", [&r](nlohmann::ordered_json& out) {
      // "listed" begins as an empty array, so it is still a list when there are no copies to add.
      out = {{"open", r.gameObject().activeInHierarchy()},
             {"listed", nlohmann::ordered_json::array()}};
      for (const auto& copy : r.listed())
        out["listed"].push_back(copy.filename().string());
    });
  });
  b.Register("dailyTimer", ReadDailyTimer);
  b.Register("monsterCodex", ReadMonsterCodex);
}

}  // namespace game
