#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

namespace game {

// The defended castle: refilled every day, worn down by monsters, and fallen below 0.1 health.
class castle : public engine::Behaviour<castle> {
 public:
  engine::Handle<engine::Animator> doorAni;
  engine::Handle<engine::Animator> castleAni;
  engine::Handle<engine::Animator> flagBarAni;
  engine::Handle<engine::GameObject> healthBar;
  engine::Handle<engine::GameObject> healthText;
  float cHp = 0.0f;
  bool gameOver = false;
  // The castle's two colliders (a box and a circle) and the gate's "door" collider.
  engine::Handle<engine::Collider2D> boxCollider;
  engine::Handle<engine::Collider2D> circleCollider;
  engine::Handle<engine::Collider2D> doorCollider;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(engine::Collider2D& other) override;

  void GameStart(const std::string& meassage);
  void MonsterCastleAttack(float damage);
  void CastleLevelUp(const std::string& meassage, float pos_x, float pos_y);
  void AcceOnOff(const std::string& name);
  void DuengonON();

 private:
  void SetColliders(bool on);
  void ShowHealth();
  void ShowHealthText();
  void CastleTutoStart();
  void ProjectileHit(engine::Collider2D& other);
  engine::Routine TimeSlow();
  engine::Routine _AcceOnOff();
};

}  // namespace game
