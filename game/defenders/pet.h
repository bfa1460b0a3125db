#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

namespace game {

enum class _petType { pug = 0, dragon = 1, cat = 2, parrot = 3, eagle = 4, Shepherd = 5, fox = 6 };

std::optional<_petType> PetTypeFromName(std::string_view name);
std::string_view PetTypeName(_petType type);

// A companion that fights beside the knight: it walks to the knight's target, and when within
// reach plays its attack, whose first beat lays its special effect on the monster; after the
// second beat it rests. Dragons breathe a spray instead, shown while they attack.
class pet : public engine::Behaviour<pet> {
 public:
  // A pet reaches monsters closer than this, counted over x and y.
  static constexpr float kReach = 1.0f;
  // It does not follow a monster beyond this x past `kWalkEdge`.
  static constexpr float kFarEdge = 2.0f;
  static constexpr float kWalkEdge = 0.5f;

  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::GameObject> target;
  float petSpeed = 1.0f;
  float _petSpeed = 1.0f;
  float petDamage = 0.0f;
  float upDamage = 0.1f;
  float basicDamage = 0.0f;
  int petNum = 0;
  bool attackStart = true;
  int walNum = 0;
  bool facingRight = true;
  engine::Handle<engine::GameObject> fireSpray;
  _petType petType = _petType::pug;

  void RemapReferences(const engine::ReferenceMap& map) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;

  // The strength from the pet's level in the save record.
  void EffectNum();
  void StageClear(const std::string& meassage);
  void PetNoneAttack();
  void PetAttack();
  // One beat of the attack loop.
  void PetAttackStart();

  // A ground pet's fourth letter is 'g'.
  bool IsGround() const;

 private:
  void Turn();
  void Move();
  void Walk(float direction);
  void ShowSpray(bool shown);
  void AimSpray();
  void SetWalk(float value);
  void SetAttack(bool on);
  engine::Routine PetAttackEnd();
};

}  // namespace game
