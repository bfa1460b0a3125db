#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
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

  void RemapReferences(const engine::ReferenceMap& map) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(engine::Collider2D& other) override;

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

  // The codex number at the start of the object name ("3_slime" is 3, "12_golem" is 12).
  static int CodexNumber(const std::string& objectName);

 protected:
  // Type stats, the day's strength, the body, the animator and the health bar.
  void SetUp();

 private:
  void monsterSet();
  void ReachGate();
  void eventDel();
  void Throw();
  bool dead_ = false;
};

// A monster whose first child is a boss marker: on a boss day it shows the marker and ends the
// day's releases; on other days it is much weaker.
class bossmonster : public engine::Behaviour<bossmonster, monster> {
 public:
  void Start() override;
};

}  // namespace game
