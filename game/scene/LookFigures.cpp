/*
 * Adds a single "look" section to the live figures, telling what is shown on screen at the moment
 * of the dump. AddLookFigures finds the components once, by type or by path, and registers one
 * callback on the weather object. That object is held by plain pointer, the others by handles that
 * are tested at each dump. A component that was not found does not stop the rest: its entries read
 * false.
 */
#include "game/scene/LookFigures.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveFigures.h"
#include "game/common/tuto.h"
#include "game/flow/gameManger.h"
#include "game/presentation/StartControl.h"
#include "game/presentation/camera.h"
#include "game/presentation/dayClear.h"
#include "game/presentation/jamAniOff.h"
#include "game/presentation/logo.h"
#include "game/presentation/storeMove.h"
#include "game/presentation/weather.h"

namespace game {

using nlohmann::ordered_json;

namespace {

// By path: the logo and the finger may be hidden when the figures are set up.
template <class T>
T* At(engine::World& world, const char* path) {
  // Gives null both when there is no object at the path and when the object lacks the component,
  // so callers need a single test.
  engine::GameObject* object = world.Find(path);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void AddLookFigures(engine::World& world) {
  engine::LiveFigures& figures = world.liveFigures();
  weather* sky = world.FindObjectOfType<weather>();
  // The weather object owns the section, so without one no look figures are registered at all, not
  // even those of the logo or the finger.
  if (!sky) return;
  logo* cover = At<logo>(world, "LogoCanvas/Logo");
  tuto* finger = At<tuto>(world, "Canvas/PickupTargets/TutoFinger");
  camera* view = world.FindObjectOfType<camera>();
  dayClear* notice = world.FindObjectOfType<dayClear>();
  // Handles are made from the pointers because the callback runs later and has to ask again
  // whether the components are still there.
  const engine::Handle<logo> coverHandle(cover);
  const engine::Handle<tuto> fingerHandle(finger);
  const engine::Handle<camera> viewHandle(view);
  const engine::Handle<dayClear> noticeHandle(notice);
  const engine::Handle<StartControl> start(At<StartControl>(world, "Canvas/StartPanel"));
  const engine::Handle<storeMove> shop(At<storeMove>(world, "Canvas/Store/StorePanel/Window"));
  const engine::Handle<jamAniOff> jewel(
      At<jamAniOff>(world, "Canvas/QuestButton/QuestBox/JewelFly"));
  figures.Add(
      *sky, "look",
      [sky, coverHandle, fingerHandle, viewHandle, noticeHandle, start, shop,
       jewel](ordered_json& out) {
        // May be null, in which case "weatherchange" below reads 0.
        const engine::Animator* anim = sky->anim.get();
        // The conditions run from left to right, and each guards the next. For "dayClearShown" the
        // child count is tested before Child(0) is taken; it reports that first child, not the
        // notice object itself. "fingerPresses" needs a finger whose attackCheck is off and which
        // is not covered, so it can differ from "fingerShown". "dayGold" takes both the day and
        // its gold from the same instance, and reads 0 without one.
        out = {
            {"logoShown", coverHandle && coverHandle->gameObject().activeSelf()},
            {"fingerShown", fingerHandle && fingerHandle->Shown()},
            {"fingerPresses",
             fingerHandle && !fingerHandle->attackCheck && !fingerHandle->Covered()},
            {"rainFall", sky->rainFall},
            {"rain", sky->rain && sky->rain->activeSelf()},
            {"weatherchange", anim ? anim->GetInteger("weatherchange") : 0},
            {"shaking", viewHandle && viewHandle->anim && viewHandle->anim->IsInState("shake")},
            {"dayClearShown", noticeHandle && noticeHandle->gameObject().ChildCount() > 0 &&
                                  noticeHandle->gameObject().Child(0).activeSelf()},
            {"dayGold",
             gameManger::instance ? gameManger::instance->DayGold(gameManger::instance->Day) : 0.0},
            {"startShown", start && start->gameObject().activeSelf()},
            {"storeTop", shop && shop->AtTop()},
            {"jewelFlyShown", jewel && jewel->gameObject().activeSelf()}};
      });
}

}  // namespace game
