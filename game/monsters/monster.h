#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/flow/DayReport.h"
#include "game/monsters/monsetrType.h"

namespace engine {
class Rigidbody2D;
class Animator;
}  // namespace engine

namespace game {

// One enemy: walks left at its type's speed, strikes the gate or throws at the castle, and dies
// when its health falls below 1.
class monster : public engine::Behaviour<monster> {
 public:
  engine::Handle<engine::Rigidbody2D> rb;
  monsetrType mt = monsetrType::nomal;
  float speed = 0.0f;
  float _speed = 0.0f;
  float Mhp = 0.0f;
  float monsterDamage = 0.0f;
  bool starget = false;
  bool ttarget = false;
  engine::Handle<engine::GameObject> healthBar;
  engine::Handle<engine::GameObject> stunStar;
  std::vector<engine::Handle<engine::GameObject>> parts;
  bool stun = false;
  bool Lightstun = false;
  bool forstAttack = false;
  bool iceSprayAttack = true;
  bool posionSprayAttack = true;
  bool windAttack = false;
  bool petSkill00 = false;
  bool petSkillSp = false;
  bool moveStop = false;
  float stunPos = 1.0f;
  float nextfire = 0.0f;
  float bowfirelate = 2.0f;
  bool throwType = false;
  bool throwIdleType = false;
  float throwIdleRandom = 0.0f;
  int solNum = 0;
  bool bossCheck = false;
  float nextDNum = 0.0f;
  float nextDNumlate = 0.1f;
  engine::Handle<engine::Animator> anim;
  // For the day's report: the serial of the day that released it, the health it began with
  // and the health hits have left it (a clear or a fall past the castle takes the rest).
  int reportDay = 0;
  float MhpStart = 0.0f;
  float MhpByHits = 0.0f;

  void RemapReferences(const engine::ReferenceMap& map) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  // Hits of attacks: the hit table on touch, the contact table while overlapping.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  // Key-frame handlers of the attack and throw animations.
  void AttackCastle();
  void ThrowFire(const std::string& skill);
  void ThrowAttack();
  void MoveStopOn() { moveStop = true; }
  void MoveStopOff() { moveStop = false; }
  void DeadCheck();

  void MonsterDead();

  void StageClear(const std::string& meassage);
  void GameStart(const std::string& meassage);
  void GameOver(const std::string& meassage);
  void SoldierOnOff(const std::string& name);

  // One hit: the attack buff and the pet mark raise `damage`, a critical roll may raise it
  // further, and `damageR` (the relic's flat bonus) is added unchanged. Callers update the bar.
  // `by` says who dealt it, for the day's report.
  void DamageFunc(float damage, float damageR, const std::string& name, HitBy by);
  // Rolls the critical hit of the source `aura` ("varlan", "thomas", "soldier", "pet"), shows
  // the damage number and returns the multiplier (1 on an ordinary hit).
  float DamageNumCri(float damage, const std::string& aura);
  // The number a hit of `damage` shows before any relic bonus: rounded up, at least 1.
  static float ShownNumber(float damage);

  // The pets' skills: a damage mark, a hold, and two sky-pet strikes.
  void PetSkillfZero();
  void PetSkillfShepherd();
  void PetSkillParrot();
  void PetSkillEagle();

  // Marks over the monster, from the spawner's catalogue.
  void FireDamage();
  void FrostDamage();
  void PosionDamage();
  void LightDamage();
  void BombDeathDamage();

  // Tints of every part: red then yellow for a hit, cyan for frost, green for poison, and the
  // eagle's held red.
  void ColorChange();
  void FrostColorChange();
  void PosionColorChange();
  void EagleColorChange();

  // The codex number at the start of the object name ("3_slime" is 3, "12_golem" is 12).
  static int CodexNumber(const std::string& objectName);

 protected:
  // Type stats, the day's strength, the body, the animator and the health bar.
  void SetUp();
  // The health the day's report counts from, once the day's strength is set.
  void ReportStart();
  // Sets the bar's range and value to the health, as a fresh monster shows it.
  void BarReset();

 private:
  void monsterSet();
  void ReachGate();
  void eventDel();
  void Throw();

  // Hit and contact tables (monsterDamage.cpp).
  void TakeHit(const std::string& tag);
  void ContactTick(const std::string& tag);
  static void HitSound();
  void Flash();
  void FireHit(float damage, damageSource by);
  void FrostHit(float damage, damageSource by);
  void PoisonStart(damageSource by);
  void LightningStun();
  void HitEndUnlessHeld(bool wind);
  // Stunned, lightning-stunned or held by the shepherd: no knock-back, no burning, no frost.
  bool Held() const { return stun || Lightstun || petSkillSp; }
  void ShowBar();
  void BarUpdate();
  void StopFrost();
  void StopLightStun();
  // Shorthand of the damage formulas: the codex bonus factor and the equipped soldier's level.
  float A() const;
  float S() const;
  // The level of the equipped sky pet, by the number in its name.
  float SkyPetLevel() const;
  float SkyPetFactor() const;
  engine::Vec2 MarkPosition() const;

  // Status routines (monsterStatus.cpp, the pets' in monsterPetSkill.cpp), each started and
  // stopped under its own name.
  engine::Routine HitEnd();
  engine::Routine HitEndWind();
  engine::Routine StunEnd();
  engine::Routine LightStun();
  engine::Routine FireHitEnd(damageSource by);
  engine::Routine FrostEnd();
  engine::Routine IceSprayEnd();
  engine::Routine PosionDamageAttack(damageSource by);
  engine::Routine PosionSparyAttack();
  engine::Routine LightDamage_child();
  engine::Routine PetSkillZeroOff();
  engine::Routine PetSkillSpOff();
  engine::Routine PetSkillEgOff();
  enum TintKind : std::uint8_t { kHitTint, kFrostTint, kPoisonTint, kEagleTint, kTintKinds };
  void TintAll(engine::Color color);
  engine::Routine Tint(TintKind kind, engine::Color later, float hold);
  void TintParts(TintKind kind, engine::Color now, engine::Color later, float hold);
  void Restart(const char* name, engine::Routine routine);
  void SetAnimRate(float rate);

  bool dead_ = false;
  // When each kind of tint was last begun or renewed, in game seconds.
  std::array<double, kTintKinds> tintRenewed_{};
  // The colour TintAll gave every part last (none yet): only the tints colour the parts.
  std::optional<engine::Color> tinted_;
  // The health the bar was last set to, whose bits BarUpdate compares (no bar was set yet).
  std::optional<std::uint32_t> barShown_;
};

// A monster whose first child is a boss marker: on a boss day it shows the marker and ends the
// day's releases; on other days it is much weaker.
class bossmonster : public engine::Behaviour<bossmonster, monster> {
 public:
  void Start() override;
};

}  // namespace game
