// A monster's status effects: the timed routines of knock-back, stun, burning, frost, ice and
// poison, the marks shown over it and the tints of its parts. Every routine restores `speed` to
// `_speed` when it ends, even while another slow still runs: the last to end wins.
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/common/Widgets.h"
#include "game/monsters/monster.h"
#include "game/monsters/monsterInputs.h"
#include "game/monsters/spawnManger.h"

namespace game {

using monsterInputs::LevelAt;
using monsterInputs::Record;

namespace {

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// A slowed, stunned or held monster creeps at this speed rather than standing dead still.
constexpr float kCreep = 0.01f;

}  // namespace

void monster::Restart(const char* name, engine::Routine routine) {
  StopRoutine(name);
  StartRoutine(name, std::move(routine));
}

void monster::SetAnimRate(float rate) {
  if (anim) anim->SetSpeed(rate);
}

// A stopped routine no longer clears its flag, so whoever stops it clears the flag itself.
void monster::StopFrost() {
  StopRoutine("FrostEnd");
  forstAttack = false;
}

void monster::StopLightStun() {
  StopRoutine("LightStun");
  Lightstun = false;
}

// ---- Status routines ----

engine::Routine monster::HitEnd() {
  if (forstAttack && windAttack) co_return;
  speed = -_speed;
  co_await engine::WaitSeconds{0.05f};
  speed = _speed;
}

engine::Routine monster::HitEndWind() {
  if (windAttack) co_return;
  windAttack = true;
  speed = -2.0f * _speed;
  co_await engine::WaitSeconds{0.2f};
  speed = _speed;
  windAttack = false;
}

engine::Routine monster::StunEnd() {
  spawnManger& spawner = *spawnManger::instance;
  if (stunStar) spawner.GetDeadEffect(*stunStar);
  const engine::Vec2 at = MarkPosition();
  stunStar = spawner.SkillOneffect(at.x, at.y);
  const float hold = 1.0f + LevelAt(Record().level, 4) * 0.002f;
  speed = -_speed;
  SetAnimRate(0.0f);
  co_await engine::WaitSeconds{0.1f};
  speed = kCreep;
  co_await engine::WaitSeconds{hold};
  speed = _speed;
  SetAnimRate(1.0f);
  stun = false;
}

engine::Routine monster::LightStun() {
  speed = 0.0f;
  SetAnimRate(0.0f);
  co_await engine::WaitSeconds{0.5f};
  speed = _speed;
  SetAnimRate(1.0f);
  Lightstun = false;
}

engine::Routine monster::FireHitEnd(damageSource by) {
  co_await engine::WaitSeconds{0.2f};
  DamageFunc(S() * A(), 0.0f, "soldier", {by, true});
  BarUpdate();
}

engine::Routine monster::FrostEnd() {
  speed = -_speed;
  co_await engine::WaitSeconds{0.05f};
  SetAnimRate(_speed * 0.5f);
  speed = _speed * 0.5f;
  co_await engine::WaitSeconds{0.5f + S() * 0.002f};
  speed = _speed;
  SetAnimRate(1.0f);
  forstAttack = false;
}

engine::Routine monster::IceSprayEnd() {
  iceSprayAttack = false;
  speed = -_speed;
  co_await engine::WaitSeconds{0.05f};
  SetAnimRate(_speed * 0.5f);
  speed = _speed * 0.5f;
  co_await engine::WaitSeconds{0.5f + LevelAt(Record().petUp_Level, 7) * 0.002f};
  speed = _speed;
  SetAnimRate(1.0f);
  iceSprayAttack = true;
}

engine::Routine monster::PosionDamageAttack(damageSource by) {
  for (int i = 0; i < 10; ++i) {
    DamageFunc(S() * 0.25f * A(), 0.0f, "soldier", {by, true});
    co_await engine::WaitSeconds{0.2f};
    BarUpdate();
  }
}

engine::Routine monster::PosionSparyAttack() {
  posionSprayAttack = false;
  const float damage = LevelAt(Record().petUp_Level, 8) * 0.5f * A();
  for (int i = 0; i < 20; ++i) {
    DamageFunc(damage, 0.0f, "pet", {damageSource::petSky, true});
    co_await engine::WaitSeconds{0.2f};
    BarUpdate();
  }
  posionSprayAttack = true;
}

engine::Routine monster::LightDamage_child() {
  co_await engine::WaitSeconds{0.2f};
  const engine::Vec2 p = transform().Position();
  spawnManger::instance->SoldierAttackMon("LightningBall_child", 21, p.x, p.y);
}

// ---- Marks ----

void monster::FireDamage() {
  const engine::Vec2 at = MarkPosition();
  spawnManger::instance->SkillOneffect("damageFire", 9, at.x, at.y, &gameObject());
}

void monster::FrostDamage() {
  const engine::Vec2 at = MarkPosition();
  spawnManger::instance->SkillOneffect("damageFrost", 10, at.x, at.y, &gameObject());
}

void monster::PosionDamage() {
  const engine::Vec2 at = MarkPosition();
  spawnManger::instance->SkillOneffect("damagePosionLoop", 24, at.x, at.y, &gameObject());
}

void monster::LightDamage() {
  const engine::Vec2 at = MarkPosition();
  spawnManger::instance->SkillOneffect("damageLightning", 20, at.x, at.y, &gameObject());
  StartRoutine("LightDamage_child", LightDamage_child());
}

void monster::BombDeathDamage() {
  spawnManger::instance->SkillOneffect("soldierBombDeath", 30, transform().Position().x, 0.0f,
                                       nullptr);
}

// ---- Tints ----

// An attack that overlaps renews its tint every physics step: the colour the parts already
// show is not set again.
void monster::TintAll(engine::Color color) {
  if (tinted_ == color) return;
  for (const auto& part : parts)
    widgets::SetSpriteColor(part.get(), color);
  tinted_ = color;
}

namespace {

const char* const kTintRoutines[] = {"ColorOrgin", "BlueColorOrgin", "GreenColorOrgin",
                                     "EagleColorOrgin"};
// The first colour holds this long after the last renewal, counted as a wait of that many
// seconds counts it.
constexpr float kFirstColourSeconds = 0.1f;

}  // namespace

// The first colour until kFirstColourSeconds after the last renewal, then the second for `hold`
// seconds, then white; renewed while the second shows, it begins again from the first.
engine::Routine monster::Tint(TintKind kind, engine::Color later, float hold) {
  double renewed = 0.0;     // the renewal the second colour began after
  double laterSince = 0.0;  // when the second colour began
  const engine::WaitUntil firstOver{[this, kind] {
    return Time().Now() + engine::Scheduler::kTimeEpsilon >=
           tintRenewed_[kind] + kFirstColourSeconds;
  }};
  const engine::WaitUntil secondOverOrRenewed{[this, kind, hold, &renewed, &laterSince] {
    return tintRenewed_[kind] != renewed ||
           Time().Now() + engine::Scheduler::kTimeEpsilon >= laterSince + hold;
  }};
  for (;;) {
    co_await firstOver;
    TintAll(later);
    laterSince = Time().Now();
    renewed = tintRenewed_[kind];
    co_await secondOverOrRenewed;
    if (tintRenewed_[kind] != renewed) continue;
    TintAll(engine::Color::White());
    co_return;
  }
}

// A new tint of a kind starts that kind over, so a tint renewed every physics step by an
// overlapping attack holds its first colour instead of piling up runs. One routine of each kind
// tints every part, and a renewal only moves its time on: hits come many a second, and
// starting a routine for each part on every hit made every hit cost a dozen.
void monster::TintParts(TintKind kind, engine::Color now, engine::Color later, float hold) {
  const char* routine = kTintRoutines[kind];
  // A hidden object starts no routine and so shows no tint.
  if (parts.empty() || !IsAlive() || !gameObject().activeInHierarchy()) {
    StopRoutine(routine);
    return;
  }
  TintAll(now);
  tintRenewed_[kind] = Time().Now();
  if (!IsRoutineRunning(routine)) StartRoutine(routine, Tint(kind, later, hold));
}

void monster::ColorChange() {
  TintParts(kHitTint, kRed, kYellow, 0.2f);
}

void monster::FrostColorChange() {
  TintParts(kFrostTint, kCyan, kCyan, 1.5f);
}

void monster::PosionColorChange() {
  TintParts(kPoisonTint, kGreen, kGreen, 2.0f);
}

void monster::EagleColorChange() {
  TintParts(kEagleTint, kRed, kRed, 1.0f);
}

}  // namespace game
