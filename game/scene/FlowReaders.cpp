/*
 * Turns JSON settings into the components behind buff and box timers, skill cooldowns, rewarded
 * video and the buttons that drive them. RegisterFlowReaders ties component type names to readers;
 * a reader adds its component, copies and checks the numbers, then asks the Context to link other
 * objects. Those links can resolve after the reader has returned, once the scene's objects exist,
 * so the callbacks hold handles, copies or references to components instead of the reader's
 * locals. ReadBuffAndDungeonLinks is called from the gameManger reader and gathers the timers into
 * the controller by index.
 */
#include "game/scene/FlowReaders.h"

#include "engine/anim/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/defenders/player.h"
#include "game/defenders/skillCoolTime.h"
#include "game/flow/flowCall.h"
#include "game/flow/gameManger.h"
#include "game/flow/skilltimer.h"
#include "game/scene/FlowFigures.h"
#include "game/scene/ReaderHelpers.h"
#include "game/services/desktopVideo.h"
#include "game/services/rewardAds.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;

namespace {

using readers::ComponentRef;
using readers::ObjectRef;

// Binds the button at the path a setting names to `press`.
void ButtonCall(Context& c, const json& s, std::string_view key, std::function<void()> press) {
  // The callback answers with an error text, or with an empty string when the link is accepted. It
  // copies `press` because it may run after ButtonCall has returned.
  c.Reference(s, key, [press](engine::GameObject& target) -> std::string {
    auto* button = target.GetComponent<engine::Button>();
    if (!button) return "\"" + target.Path() + "\" has no button";
    button->AddListener(press);
    return "";
  });
}

void ReadTimer(engine::GameObject& o, const json& s, Context& c) {
  auto& t = o.AddComponent<skilltimer>();
  // The fallback of 0 fails the check below, so a timer has to be given a time: 30 passes, 1 does
  // not.
  t.time = c.Float(s, "time", 0.0f);
  t.timerNum = c.Int(s, "timerNum", 0);
  t.buffType = c.Bool(s, "buffType", false);
  t.boxType = c.Bool(s, "boxType", false);
  // ReadBuffAndDungeonLinks uses this number as a slot of gm.skilltimer without checking it again,
  // so the range must hold here.
  if (t.timerNum < 0 || t.timerNum > 7) c.Fail("\"timerNum\" must be a buff index, 0 to 7");
  if (t.buffType && t.boxType) c.Fail("a timer is a buff timer or a box timer, not both");
  // A granted timer of 1 s or less would be finished on its first frame.
  if (!(t.time > 1.0)) c.Fail("\"time\", the full duration in seconds, must be above 1");
  ObjectRef(c, s, "timerText", t.timerText);
  ObjectRef(c, s, "timeObj", t.timeObj);
  ComponentRef(c, s, "switchOff", t.switchOff, "toggle");
}

void ReadCoolTime(engine::GameObject& o, const json& s, Context& c) {
  auto& k = o.AddComponent<skillCoolTime>();
  k.coolTime = c.Float(s, "coolTime", 0.0f);
  if (k.coolTime < 0.0f) c.Fail("\"coolTime\" must not be negative");
  // Checked as a plain int before the cast, which would let a number outside the enum through.
  const int type = c.Int(s, "SkillType", 0);
  if (type < 0 || type > 3) c.Fail("\"SkillType\" must be 0 to 3");
  k.SkillType = static_cast<_SkillType>(type);
  // The button is looked up at once, not through a deferred link, so the parent must already have
  // it when this child is read.
  if (!o.parent() || !o.parent()->GetComponent<engine::Button>())
    c.Fail("a skill cooldown sits on an image under its skill's button");
  // The listener sits on the parent's button, not on this component, so it tests a handle before
  // calling Press.
  engine::Handle<skillCoolTime> self(&k);
  o.parent()->GetComponent<engine::Button>()->AddListener([self] {
    if (self) self->Press();
  });
  ComponentRef(c, s, "coolImage", k.coolImage, "image");
  ComponentRef(c, s, "knight", k.knight, "knight (player)");
  AddSkillFigures(c.world(), k);
}

void ReadRewardAds(engine::GameObject& o, const json& s, Context& c) {
  auto& ads = o.AddComponent<rewardAds>();
  ads.unitId = c.String(s, "unitId", "");
  engine::Handle<rewardAds> self(&ads);
  // The provider on the same object, unless the settings name another.
  ads.client = o.GetComponent<desktopVideo>();
  // A provider named here replaces the one found above once the link resolves. Without this
  // setting, the desktopVideo must have been added to the object before this component, or the
  // lookup above misses it.
  c.Reference(s, "client", [self](engine::GameObject& target) -> std::string {
    auto* provider = target.GetComponent<desktopVideo>();
    if (!provider) return "\"" + target.Path() + "\" has no rewarded-video provider";
    if (self) self->client = provider;
    return "";
  });
  ButtonCall(c, s, "watchButton", [self] {
    if (self) self->RewardCall();
  });
  ButtonCall(c, s, "doubleButton", [self] {
    if (self) self->DRewardCall();
  });
  AddVideoFigures(c.world(), ads);
}

void ReadDesktopVideo(engine::GameObject& o, const json& s, Context& c) {
  auto& v = o.AddComponent<desktopVideo>();
  // The component's own initial values are the fallbacks, so a setting left out keeps them.
  v.loadSeconds = c.Float(s, "loadSeconds", v.loadSeconds);
  v.videoSeconds = c.Float(s, "videoSeconds", v.videoSeconds);
  v.failLoads = c.Bool(s, "failLoads", v.failLoads);
  // A load time of 0 is accepted, a video length of 0 is not.
  if (v.loadSeconds < 0.0f || !(v.videoSeconds > 0.0f))
    c.Fail("\"loadSeconds\" must not be negative and \"videoSeconds\" must be above 0");
  ObjectRef(c, s, "panel", v.panel);
  ObjectRef(c, s, "countdownText", v.countdownText);
  engine::Handle<desktopVideo> self(&v);
  ButtonCall(c, s, "closeButton", [self] {
    if (self) self->Close();
  });
}

}  // namespace

// The callbacks below capture `gm` by reference, so the controller must stay in place until the
// links are resolved.
void ReadBuffAndDungeonLinks(gameManger& gm, const json& s, Context& c) {
  readers::ObjectArray(c, s, "nomalBG", gm.nomalBG);
  readers::ObjectArray(c, s, "duengonBG", gm.duengonBG);
  ObjectRef(c, s, "duengonBanner", gm.duengonBanner);
  ObjectRef(c, s, "duengonIcon", gm.duengonIcon);
  ObjectRef(c, s, "duengonLoading", gm.duengonLoading);
  ObjectRef(c, s, "duengonResult", gm.duengonResult);
  ComponentRef(c, s, "duengonButton", gm.duengonButton, "button");
  ObjectRef(c, s, "goldAni", gm.goldAni);
  ObjectRef(c, s, "runeAni", gm.runeAni);
  c.References(s, "skyOrigin", [&gm](engine::GameObject& target) -> std::string {
    auto* sprite = target.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return "\"" + target.Path() + "\" has no sprite renderer";
    gm.skyOrigin.emplace_back(sprite);
    return "";
  });
  ObjectRef(c, s, "resultText", gm.resultText);
  ObjectRef(c, s, "resultNote", gm.resultNote);
  ObjectRef(c, s, "clover", gm.clover);
  ObjectRef(c, s, "adsBanner", gm.adsBanner);
  c.References(s, "skilltimer", [&gm](engine::GameObject& target) -> std::string {
    auto* t = target.GetComponent<skilltimer>();
    if (!t) return "\"" + target.Path() + "\" has no skilltimer";
    // A timer's slot comes from its own timerNum, not from its place in the list. If two listed
    // timers have timerNum 3, the first takes slot 3 and the second is refused with an error
    // instead of replacing it.
    if (gm.skilltimer[t->timerNum])
      return "two timers of buff index " + std::to_string(t->timerNum);
    gm.skilltimer[t->timerNum] = t;
    return "";
  });
  AddFlowFigures(c.world(), gm);
}

void RegisterFlowReaders(PrefabBuilder& b) {
  // Content files and settings.json use these names; a type in settings.json without a registered
  // reader stops the scene's build.
  b.Register("skilltimer", ReadTimer);
  b.Register("skillCoolTime", ReadCoolTime);
  b.Register("rewardAds", ReadRewardAds);
  b.Register("desktopVideo", ReadDesktopVideo);
  b.Register("flowCall", [](engine::GameObject& o, const json& s, Context& c) {
    auto& call = o.AddComponent<flowCall>();
    call.call = c.String(s, "call", "");
    // A misspelled operation is refused while the scene is built, not when its button is pressed.
    if (!flowCall::Known(call.call)) c.Fail("\"call\": unknown operation \"" + call.call + "\"");
    call.num = c.Int(s, "num", 0);
  });
}

}  // namespace game
