/*
 * Runs a skill button whose cooldown is held in its picture's fill amount: full after use, then
 * drained by Update until it is ready at 0. Presses, automatic use and blows on the castle lead to
 * skillUse, which sends the parent object's name to the hub as the skill's name. The archer's
 * skills pass a target and range test first. Separately, FixedUpdate shows whether targets are in
 * range through the colour of coolImage.
 */
#include "game/defenders/skillCoolTime.h"

#include "engine/core/GameTime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/defenders/player.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"

namespace game {

namespace {

float X(const engine::GameObject& o) {
  return o.transform().Position().x;
}

}  // namespace

void skillCoolTime::Awake() {
  // The configured length is kept aside, because skillUse restores coolTime from it at each use.
  _cooltime = coolTime;
}

void skillCoolTime::Start() {
  eventManger::instance->monsterCastleAttack.Add(this, [this](float d) { MonsterCastleAttack(d); });
}

void skillCoolTime::OnDestroy() {
  if (eventManger::instance) eventManger::instance->monsterCastleAttack.Remove(this);
}

engine::Image* skillCoolTime::Picture() const {
  return gameObject().GetComponent<engine::Image>();
}

float skillCoolTime::Fill() const {
  const engine::Image* image = Picture();
  // A button without a picture reads as 0, so it counts as ready.
  return image ? image->fillAmount : 0.0f;
}

void skillCoolTime::SetFill(float amount) {
  if (engine::Image* image = Picture()) image->SetFillAmount(amount);
}

void skillCoolTime::Press() {
  switch (SkillType) {
    case _SkillType::Sskill01:
    case _SkillType::Sskill02:
      CoolTimeVarlan();
      break;
    case _SkillType::Tskill01:
      CoolTimeThoms01();
      break;
    case _SkillType::Tskill02:
      CoolTimeThoms02();
      break;
  }
}

void skillCoolTime::CoolTimeVarlan() {
  if (gameManger::instance->gameStart) skillUse();
}

void skillCoolTime::CoolTimeThoms01() {
  ThomasSkill(gameManger::instance->ttargetObj);
}

void skillCoolTime::CoolTimeThoms02() {
  // Rapid fire shoots at the knight's target, so the range is tested against that one and not
  // against the archer's own.
  ThomasSkill(gameManger::instance->StargetObj);
}

void skillCoolTime::ThomasSkill(const engine::Handle<engine::GameObject>& aim) {
  if (!gameManger::instance->gameStart) return;
  if (!aim) {
    eventManger::instance->ThomasTextChange("thomas", "thomaslong");
    return;
  }
  // Too far: the archer answers so himself, and the button keeps its cooldown.
  if (X(*aim) > kRange) {
    eventManger::instance->SkillClick(gameObject().parent()->name());
    return;
  }
  skillUse();
}

void skillCoolTime::skillUse() {
  // A cooldown of 0 or less keeps the button ready: the fill would never run down.
  if (Fill() != 0.0f) return;
  // Filled before the event goes out, so that a handler asking for the same skill again finds the
  // cooldown already running.
  if (_cooltime > 0.0f) SetFill(1.0f);
  eventManger::instance->SkillClick(gameObject().parent()->name());
  coolTime = _cooltime;
}

void skillCoolTime::Update() {
  // With a cooldown of 10 s and a frame of 0.02 s, the fill drops by 0.002 a frame and is empty
  // after about 500 frames.
  if (coolTime > 0.0f && Fill() > 0.0f) SetFill(Fill() - Time().DeltaTime() / coolTime);
  if (gameManger::instance->skillAuto) AutoUse();
}

void skillCoolTime::AutoUse() {
  const gameManger& gm = *gameManger::instance;
  const bool archer = SkillType == _SkillType::Tskill01 || SkillType == _SkillType::Tskill02;
  // Refreshed only while automatic use is on; MonsterCastleAttack later relies on this stored
  // target.
  target = archer ? gm.ttargetObj : gm.StargetObj;
  if (!target) return;
  const float x = X(*target);
  if (SkillType == _SkillType::Sskill02) {
    // The monster must be within the knight's reach, and he must be slower than 1.0. The run of
    // skill 1 starts from 1.95, so this keeps the stun from breaking into it.
    if (x < 1.3f && gm.lastDist < 0.6f && knight && knight->playerSpeed < 1.0f && gm.gameStart)
      skillUse();
  } else if (SkillType == _SkillType::Tskill01) {
    // The power arrow sets Tskill02Use, and rapid fire clears Tskill01Use until it is over.
    // Together they hold the arrow back while a rapid fire that followed an arrow is still going.
    if (x < kRange && (!gm.Tskill02Use || gm.Tskill01Use)) CoolTimeThoms01();
  } else if (SkillType == _SkillType::Tskill02) {
    // Automatic rapid fire waits until a power arrow has been shot, which makes the two skills
    // take turns.
    if (x < kRange && gm.Tskill02Use) CoolTimeThoms02();
  }
}

void skillCoolTime::MonsterCastleAttack(float) {
  const gameManger& gm = *gameManger::instance;
  if (!gm.skillAuto || !target || SkillType != _SkillType::Sskill01 || !gm.gameStart) return;
  // The run back only helps when he is out in front of the gate; at or behind it SkillOne would
  // end at once.
  if (knight && X(knight->gameObject()) > player::kGate) skillUse();
}

void skillCoolTime::FixedUpdate() {
  if (!coolImage) return;
  const gameManger& gm = *gameManger::instance;
  // Before a day runs, between days and after a fall there is nothing to be out of range of.
  engine::GameObject& frame = coolImage->gameObject();
  if (frame.activeSelf() != gm.gameStart) frame.SetActive(gm.gameStart);
  if (!gm.gameStart) return;
  constexpr engine::Color kRed{1, 0, 0, 1};
  constexpr engine::Color kWhite{1, 1, 1, 1};
  engine::Color colour = coolImage->color;
  if (!gm.ttargetObj) colour = kRed;
  if (!gm.StargetObj) colour = kRed;
  // The knight's target comes second and so has the last word: with the archer's in range and the
  // knight's too far, the frame is red. A single target in range also turns the red set for the
  // missing one back to white.
  for (const auto* aim : {&gm.ttargetObj, &gm.StargetObj}) {
    if (!*aim) continue;
    const float x = X(**aim);
    if (x > kRange) colour = kRed;
    if (x < kRange) colour = kWhite;
  }
  coolImage->color = colour;
}

void skillCoolTime::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(coolImage);
  map.Remap(target);
  map.Remap(knight);
}

}  // namespace game
