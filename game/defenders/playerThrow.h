#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

namespace game {

class autoTarget;

// A ranged attacker on the castle wall: every frame it picks the monster nearest to the gate,
// every physics step it faces the ranged target and, once per interval, starts its attack
// animation when that monster has come closer than x = 2.3. The animation releases the shot.
class playerThrow : public engine::Behaviour<playerThrow> {
 public:
  // Monsters at or beyond this x are out of range.
  static constexpr float kRange = 2.3f;

  engine::Handle<engine::Animator> anim;
  bool facingRight = true;
  engine::Handle<engine::GameObject> target;
  // The gate: its position is where the search for the nearest monster starts.
  engine::Handle<engine::GameObject> door;
  float nextfire = 0.0f;  // game time
  float bowfirelate = 2.0f;
  bool attackStop = false;

  void RemapReferences(const engine::ReferenceMap& map) override;
  // The creation step; kinds that override it call this first.
  void Start() override;
  // The physics-step behaviour; overridden by each kind.
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  void AutoTarget();
  void GameStart(const std::string& meassage);
  void GameOver(const std::string& meassage);
  void SpeedAdd(const std::string& buy);
  // Turns to face `aim` when it lies on the other side.
  void FlipCheck(engine::GameObject* aim);
  // Fire timing: the interval restarts at every due time, whether or not a shot follows.
  void ThrowAttack();

 protected:
  engine::Routine SpeedAddRoutine();
  autoTarget& Finder();

 private:
  engine::Handle<autoTarget> finder_;
};

}  // namespace game
