#include "game/presentation/weather.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"

namespace game {

namespace {

constexpr int kDayLook = 2;
constexpr int kEveningLook = 1;

engine::Animator* AnimatorOf(const engine::Handle<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void weather::Start() {
  if (!anim) anim = gameObject().GetComponent<engine::Animator>();
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.stageClear.Add(this, [this](const std::string& m) { WeatherStart(m); });
  hub.gameOver.Add(this, [this](const std::string& m) { WeatherOrigin(m); });
}

void weather::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(tree);
  map.Remap(rain);
  map.Remap(star);
  map.Remap(anim);
}

void weather::GameStart(const std::string&) {
  DaySetUp();
}

void weather::WeatherStart(const std::string&) {
  DaySetUp();
}

// A game over brings the day look back at once; its evening routine may still fire, and then
// finds no day running.
void weather::WeatherOrigin(const std::string&) {
  Look(kDayLook);
}

void weather::DaySetUp() {
  const gameManger& gm = *gameManger::instance;
  if (gm._stageType != stageType::nomal) {
    // A dungeon entered mid-day keeps the look it found; the interrupted day's evening must not
    // fall inside it.
    StopRoutine("WeatherChange");
    return;
  }
  rainFall = world().random().Range(1, 3);
  if (rain) rain->SetActive(rainFall == 1);
  if (auto* sky = AnimatorOf(star)) sky->SetInteger("star_change", rainFall);
  Look(kDayLook);
  StopRoutine("WeatherChange");
  StartRoutine("WeatherChange", WeatherChange(gm.myTimer - gm.myTimer / 3.0f));
}

void weather::Look(int weatherchange) {
  if (anim) anim->SetInteger("weatherchange", weatherchange);
  if (auto* t = AnimatorOf(tree)) t->SetInteger("weatherchange", weatherchange);
}

engine::Routine weather::WeatherChange(float wait) {
  co_await engine::WaitSeconds{wait};
  if (gameManger::instance && gameManger::instance->gameStart) Look(kEveningLook);
}

}  // namespace game
