// The pets' skills as they land on a monster: the damage mark, the shepherd's hold, and the
// parrot's and the eagle's strikes. Their marks live exactly as long as these effects.
#include "engine/core/World.h"
#include "game/monsters/monster.h"
#include "game/monsters/monsterInputs.h"
#include "game/monsters/spawnManger.h"

namespace game {

using monsterInputs::SoldierIs;

namespace {

// The ground pet's value stretches its marks: (petDamage / 100 + 1) × the base duration.
float PetDuration(float base) {
  return (gameManger::instance->petDamage / 100.0f + 1.0f) * base;
}

}  // namespace

void monster::PetSkillfZero() {
  if (dead_) return;
  const engine::Vec2 at = MarkPosition();
  spawnManger::instance->SkillOneffect("pet_00_skill", 11, at.x, at.y, &gameObject());
  Restart("PetSkillZeroOff", PetSkillZeroOff());
}

void monster::PetSkillfShepherd() {
  if (dead_ || stun || Lightstun) return;
  const engine::Vec2 at = MarkPosition();
  spawnManger::instance->SkillOneffect("pet_sp_skill", 33, at.x, at.y, &gameObject());
  Restart("PetSkillSpOff", PetSkillSpOff());
}

void monster::PetSkillParrot() {
  if (dead_ || !starget) return;
  HitSound();
  ColorChange();
  ShowBar();
  const float strike = gameManger::instance->soldierName == "soldier11" ? 4.0f : 2.0f;
  DamageFunc(strike * SkyPetLevel() * SkyPetFactor() * A(), 0.0f, "pet", {damageSource::petSky});
  BarUpdate();
}

void monster::PetSkillEagle() {
  if (dead_) return;
  const engine::Vec2 at = MarkPosition();
  spawnManger::instance->SkillOneffect("pet_eg_skill", 34, at.x, at.y, &gameObject());
  HitSound();
  ShowBar();
  EagleColorChange();
  // Started, not restarted: a second eagle strike adds its ticks to those still running.
  StartRoutine("PetSkillEgOff", PetSkillEgOff());
}

engine::Routine monster::PetSkillZeroOff() {
  petSkill00 = true;
  co_await engine::WaitSeconds{PetDuration(SoldierIs("soldier9", "soldier16") ? 3.0f : 1.5f)};
  petSkill00 = false;
}

engine::Routine monster::PetSkillSpOff() {
  petSkillSp = true;
  SetAnimRate(0.0f);
  speed = 0.01f;  // creeps, as under a stun
  co_await engine::WaitSeconds{PetDuration(SoldierIs("soldier12", "soldier19") ? 1.0f : 0.5f)};
  speed = _speed;
  SetAnimRate(1.0f);
  petSkillSp = false;
}

engine::Routine monster::PetSkillEgOff() {
  for (int i = 0; i < 10; ++i) {
    DamageFunc(SkyPetLevel() * 0.5f * SkyPetFactor() * A(), 0.0f, "pet", {damageSource::petSky});
    co_await engine::WaitSeconds{0.2f};
    BarUpdate();
  }
}

}  // namespace game
