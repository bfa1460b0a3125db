/*
 * Gives the wall's ranged attackers their shared targeting, facing and fire timing. Update finds
 * the monster nearest to the gate and publishes it as ttargetObj; FixedUpdate faces that object
 * and lets ThrowAttack start the animation when the interval has run out. attackStop silences the
 * attacker after a defeat until a start or clear event lifts it, and SpeedAddRoutine sets the
 * interval from the costume's percent.
 */
#include "game/defenders/playerThrow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameTime.h"
#include "engine/core/ReferenceMap.h"
#include "game/defenders/autoTarget.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"

namespace game {

void playerThrow::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(anim);
  map.Remap(target);
  map.Remap(door);
  map.Remap(finder_);
}

void playerThrow::Start() {
  anim = gameObject().GetComponent<engine::Animator>();
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  // A cleared stage is handled like a start: both only lift attackStop.
  hub.stageClear.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.gameOver.Add(this, [this](const std::string& m) { GameOver(m); });
  hub.tCosSpeedBuy.Add(this, [this](const std::string& m) { SpeedAdd(m); });
  StartRoutine("_SpeedAdd", SpeedAddRoutine());
}

void playerThrow::OnDestroy() {
  if (!eventManger::instance) return;
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Remove(this);
  hub.stageClear.Remove(this);
  hub.gameOver.Remove(this);
  hub.tCosSpeedBuy.Remove(this);
  // These two are not added here but by playerThoms, which has no OnDestroy of its own and relies
  // on this one.
  hub.skillClick.Remove(this);
  hub.levelUp.Remove(this);
}

autoTarget& playerThrow::Finder() {
  if (!finder_) {
    finder_ = gameObject().GetComponent<autoTarget>();
    if (!finder_) finder_ = &gameObject().AddComponent<autoTarget>();
  }
  return *finder_;
}

void playerThrow::Update() {
  AutoTarget();
}

void playerThrow::AutoTarget() {
  // Without a gate the search starts from the attacker itself.
  const engine::Vec2 origin = door ? door->transform().Position() : transform().Position();
  target = Finder().tGetNearEnemy(origin.x, origin.y, autoTarget::kRanged);
  // The archer and the soldier both write this shared field, so the last one updated in a frame
  // decides it.
  gameManger::instance->ttargetObj = target;
}

void playerThrow::FixedUpdate() {
  gameManger& gm = *gameManger::instance;
  if (!gm.gameStart || !target) return;
  FlipCheck(gm.ttargetObj.get());
  ThrowAttack();
}

void playerThrow::FlipCheck(engine::GameObject* aim) {
  // Callers pass shared targets that can be empty even while their own target is set.
  if (!aim) return;
  const float ax = aim->transform().Position().x;
  const float x = transform().Position().x;
  if ((ax > x && !facingRight) || (ax < x && facingRight)) facingRight = Finder().Flip(facingRight);
}

void playerThrow::ThrowAttack() {
  const double now = Time().Now();
  if (!(now > nextfire)) return;
  // Counted from now, not from the old due time, so missed intervals do not pile up. With an
  // interval of 1.0 and a due time of 10.0, a step at 10.02 sets the next one to 11.02.
  nextfire = static_cast<float>(now) + bowfirelate;
  if (attackStop) return;
  if (target && target->transform().Position().x < kRange && anim) anim->SetTrigger("throw_Attack");
}

void playerThrow::GameStart(const std::string&) {
  attackStop = false;
}

void playerThrow::GameOver(const std::string&) {
  attackStop = true;
}

void playerThrow::SpeedAdd(const std::string&) {
  StartRoutine("_SpeedAdd", SpeedAddRoutine());
}

// The interval with the speed costume's percent. The next shot is allowed from that same
// number of seconds of game time on: at once, except in the first second of play.
engine::Routine playerThrow::SpeedAddRoutine() {
  co_await engine::WaitSeconds{0.1f};
  const auto& costume = gameManger::instance->thomasCosDamage;
  // The percent is the sixth entry; a shorter list means no bonus.
  const float percent = costume.size() > 5 ? costume[5] : 0.0f;
  // A bonus of 25 percent gives 0.75 s between shots. This also replaces the 0.2 s interval of
  // rapid fire, which is why the archer starts this routine when rapid fire ends.
  bowfirelate = 1.0f - percent / 100.0f;
  nextfire = bowfirelate;
}

}  // namespace game
