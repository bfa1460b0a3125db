/*
 * Registers the live figures that describe buffs, dungeon runs, skill cooldowns and the rewarded
 * video. Each Add function stores a callback that reads its objects when called, so values are
 * current at the dump and nothing has to be updated in between. The callbacks write placeholder
 * values where a link or record is empty, so a partly linked scene can still be dumped. The small
 * helpers turn handles into visibility and text for them.
 */
#include "game/scene/FlowFigures.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/defenders/skillCoolTime.h"
#include "game/economy/uiManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/skilltimer.h"
#include "game/persistence/CurrentInfo.h"
#include "game/services/rewardAds.h"

namespace game {

using nlohmann::ordered_json;

namespace {

// False for an empty handle and also for an object hidden by one of its parents.
bool Shown(const engine::Handle<engine::GameObject>& o) {
  return o && o->activeInHierarchy();
}

// Gives an empty string for no object, for an object without a text component and for a blank
// text, so a dump cannot tell these apart.
std::string TextOf(const engine::GameObject* o) {
  const auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

// One entry per slot, so the position in the list is the buff index. With only slots 0 and 2
// filled, entry 1 is null and entry 2 stays in place; skipping empty slots would shift the rest.
ordered_json Buffs(const gameManger& gm) {
  ordered_json list = ordered_json::array();
  for (const auto& t : gm.skilltimer) {
    if (!t) {
      list.push_back(nullptr);
      continue;
    }
    // The toggle link may be empty even when the timer exists; "on" and "pressable" are then both
    // false.
    const engine::Toggle* toggle = t->switchOff.get();
    list.push_back({{"on", toggle && toggle->isOn()},
                    {"pressable", toggle && toggle->interactable},
                    {"time", t->time},
                    {"label", TextOf(t->timerText.get())},
                    {"shown", Shown(t->timeObj)}});
  }
  return list;
}

}  // namespace

void AddFlowFigures(engine::World& world, gameManger& gm) {
  world.liveFigures().Add(gm, "buffs", [&gm](ordered_json& out) {
    // The banner's text is taken from its third child, index 2, so the children's order in the
    // scene matters. With fewer than three children the text is empty.
    const engine::GameObject* banner = gm.adsBanner.get();
    out = {{"toggles", Buffs(gm)},
           {"skillAuto", gm.skillAuto},
           {"goldPerCoin", uiManger::instance ? uiManger::instance->CoinAmount() : 0.0f},
           {"adsBanner",
            {{"open", Shown(gm.adsBanner)},
             {"adsNum", gm.adsNum},
             {"text", banner && banner->ChildCount() > 2 ? TextOf(&banner->Child(2)) : ""}}}};
  });
  world.liveFigures().Add(gm, "dungeon", [&gm](ordered_json& out) {
    // Clovers and anchor come from the save record. "anchor" is the second entry of timeStr, and
    // the word "null" as a string if there is no record or it has fewer than two entries.
    const SaveData* record = gm.saveInfo ? &gm.saveInfo->data : nullptr;
    out = {{"stageType", static_cast<int>(gm._stageType)},
           {"clovers", record ? record->Js() : 0},
           {"cloverText", TextOf(gm.clover.get())},
           {"anchor", record && record->timeStr.size() > 1 ? record->timeStr[1] : "null"},
           {"duengonGold", gm.duengonGold},
           {"duengonRune", gm.duengonRune},
           {"resultOpen", Shown(gm.duengonResult)},
           {"resultText", TextOf(gm.resultText.get())},
           {"loading", Shown(gm.duengonLoading)},
           {"dungeonBackground", Shown(gm.duengonBG[0])}};
  });
}

void AddSkillFigures(engine::World& world, skillCoolTime& button) {
  // Every button contributes the same figure: the fill of each, by skill name.
  world.liveFigures().Add(button, "skills", [&world](ordered_json& out) {
    // Each button's callback rebuilds the complete object from the world, so it does not matter
    // how many buttons registered the figure.
    out = ordered_json::object();
    // A std::function because the walk calls itself, which a plain auto lambda cannot do by its
    // own name. It captures by reference and is used only inside this callback.
    std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
      // The key is the parent's name, since the cooldown sits below its button. A cooldown on a
      // root object has no such name and is skipped, and of two parents with equal names the one
      // visited later wins.
      if (const auto* k = o.GetComponent<skillCoolTime>(); k && o.parent())
        out[o.parent()->name()] = k->Fill();
      for (std::size_t i = 0; i < o.ChildCount(); ++i)
        walk(o.Child(i));
    };
    // The walk does not test whether objects are active, so hidden buttons are reported as well.
    for (const auto& root : world.roots())
      walk(*root);
  });
}

void AddVideoFigures(engine::World& world, rewardAds& ads) {
  world.liveFigures().Add(ads, "video", [&ads](ordered_json& out) {
    // Without a provider the whole figure is null, which differs from a provider that is idle.
    if (!ads.client) {
      out = nullptr;
      return;
    }
    // The state is taken once so that the four values belong to the same moment. "retryIn" comes
    // from rewardAds itself.
    const engine::VideoState s = ads.client->State();
    out = {{"loading", s.loading},
           {"loaded", s.loaded},
           {"showing", s.showing},
           {"secondsLeft", s.secondsLeft},
           {"retryIn", ads.RetryIn()}};
  });
}

}  // namespace game
