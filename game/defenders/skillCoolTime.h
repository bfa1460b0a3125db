#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class player;

enum class _SkillType { Sskill01 = 0, Sskill02 = 1, Tskill01 = 2, Tskill02 = 3 };

// The cooldown over one of the four hero skill buttons: its image's fill is 1 right after a use
// and runs down to 0 over the cooldown; only a ready button releases its skill, announced on the
// hub under its parent's name ("varlanSkill01", ...). Under the auto-skill buff the button also
// fires by itself when the situation fits its skill.
class skillCoolTime : public engine::Behaviour<skillCoolTime> {
 public:
  // The range edge of the archer's skills and of the tint.
  static constexpr float kRange = 2.3f;

  float coolTime = 0.0f;  // seconds; 0 or less means always ready
  float _cooltime = 0.0f;
  engine::Handle<engine::Image> coolImage;  // tinted by range, shown while a day runs; optional
  _SkillType SkillType = _SkillType::Sskill01;
  engine::Handle<engine::GameObject> target;
  engine::Handle<player> knight;  // the object "varlan"

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  void CoolTimeVarlan();
  void CoolTimeThoms01();
  void CoolTimeThoms02();
  void skillUse();
  void MonsterCastleAttack(float damage);
  // What a press on the button does: the operation of this button's skill.
  void Press();

  float Fill() const;

 private:
  void ThomasSkill(const engine::Handle<engine::GameObject>& aim);
  void AutoUse();
  void SetFill(float amount);
  engine::Image* Picture() const;
};

}  // namespace game
