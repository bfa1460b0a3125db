#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Toggle;
}  // namespace engine

namespace game {

class autoTarget;

// The knight's pending skill.
enum class _skillType { nomal = 0, skill01 = 1, skill02 = 2 };

// The knight (object "varlan"): every frame he picks the monster nearest to himself, every
// physics step he turns toward it, walks to it within his stretch of ground in front of the
// gate and swings when it is within reach. Skill 1 runs him back to the gate, skill 2 stuns
// the monsters around him. The sword and skill hit boxes are opened and closed here; the
// monsters work out what a touch does to them.
class player : public engine::Behaviour<player> {
 public:
  // His stretch of ground and his reach, in world units.
  static constexpr float kReach = 0.6f;
  static constexpr float kFarEdge = 2.0f;   // monsters beyond it are not chased...
  static constexpr float kWalkEdge = 1.3f;  // ...past this point
  static constexpr float kGate = -2.0f;     // where skill 1 ends
  static constexpr float kWalkSpeed = 0.65f;
  static constexpr float kRunSpeed = 1.95f;

  engine::Handle<engine::Animator> anim;
  bool facingRight = true;
  engine::Handle<engine::GameObject> target;
  float playerSpeed = 0.0f;
  float _playerSpeed = 0.0f;
  bool attackCheck = false;
  bool autoAttack = false;
  // [0] shown while auto-attack is on, [1] while it is off; either may be missing.
  engine::Handle<engine::GameObject> autoButton[2];
  bool skillOneEffect = true;
  _skillType skillType = _skillType::nomal;
  engine::Handle<engine::GameObject> SkillCollider;
  engine::Handle<engine::BoxCollider2D> WeaponCollider;
  // The interface's auto-attack switch, when the scene has one: it calls AutoAttack and is
  // set from the saved setting.
  engine::Handle<engine::Toggle> autoToggle;

  void RemapReferences(const engine::ReferenceMap& map) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void AutoTarget();
  void StageClear(const std::string& meassage);
  void SkillClick(const std::string& skillName);
  void VarlanLevelUp(const std::string& message, engine::Vec2 pos);
  void SpeedAdd(const std::string& buy);
  // A swing: at once out of a walk faster than 0.1, by the trigger when slower.
  void Attack();
  void AutoAttack(bool t);
  void AutoAttackStart();

  // Key frames of the swing, in this order.
  void AttackStart();
  void HitCheckOn();
  void HitCheckOff();
  void AttackEnd();

 private:
  void Turn();
  void Move();
  void Walk(float direction);
  void Stand();
  void Strike();
  void SkillOne();
  void ShowAutoButtons(bool on);
  void SetWalk(float value);
  autoTarget& Finder();

  // Timed routines, started under their own names (playerSkills.cpp).
  engine::Routine SkillOneEffect();
  engine::Routine SkillTwo();
  engine::Routine SpeedAddRoutine();

  engine::Handle<autoTarget> finder_;
};

}  // namespace game
