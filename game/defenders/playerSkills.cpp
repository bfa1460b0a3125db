#include "engine/anim/Animator.h"
#include "engine/core/GameTime.h"
#include "game/defenders/autoTarget.h"
#include "game/defenders/player.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

void Speech(const std::string& key) {
  if (eventManger::instance) eventManger::instance->ThomasTextChange("varlan", key);
}

void Effect(const std::string& name, int index, engine::GameObject& at) {
  if (!spawnManger::instance) return;
  const engine::Vec2 p = at.transform().Position();
  spawnManger::instance->SkillOneffect(name, index, p.x, p.y, &at);
}

}  // namespace

// Skill 1: a run back to the gate at the upgraded speed, with the animation sped up to match.
// The knight turns to face the gate; the run ends once he is past it (or already there).
void player::SkillOne() {
  const int upgrade = gameManger::instance->saveInfo->data.level.at(3);
  const float boost = 1.0f + static_cast<float>(upgrade) * 0.001f;
  if (transform().Position().x > kGate) {
    playerSpeed = boost * kRunSpeed;
    transform().Translate({-playerSpeed * Time().DeltaTime(), 0.0f});
    if (skillOneEffect) {
      skillOneEffect = false;
      StartRoutine("SkillOneEffect", SkillOneEffect());
    }
    SetWalk(playerSpeed);
    if (anim) anim->speed = boost * 3.0f;
    if (facingRight) facingRight = Finder().Flip(facingRight);
  }
  // At the gate itself the run ends as well, so that a knight standing there is never held
  // in the skill.
  if (transform().Position().x <= kGate) {
    StopRoutine("SkillOneEffect");
    skillType = _skillType::nomal;
    skillOneEffect = true;
    if (anim) anim->speed = 1.0f;
  }
}

// Restarted by the run as soon as it ends, so the bubble is refreshed and a dust cloud left
// behind about every 0.2 s while the run lasts.
engine::Routine player::SkillOneEffect() {
  Speech("sskill01text");
  co_await engine::WaitSeconds{0.2f};
  Effect("varlan_run_effect", 3, gameObject());
  skillOneEffect = true;
}

engine::Routine player::SkillTwo() {
  if (anim) {
    anim->speed = 1.0f;
    anim->Play("varlan_skill02");
    anim->SetBool("varlan_skill02", false);
  }
  skillType = _skillType::nomal;
  co_await engine::WaitSeconds{0.2f};
  if (SkillCollider) SkillCollider->SetActive(true);
  Speech("sskill02text");
  co_await engine::WaitSeconds{0.1f};
  Effect("varlan_skill02_effect", 4, gameObject());
  if (soundManger::instance) soundManger::instance->SoundEffect(4);
  co_await engine::WaitSeconds{0.1f};
  if (SkillCollider) SkillCollider->SetActive(false);
}

// The walking speed with the speed costume's percent.
engine::Routine player::SpeedAddRoutine() {
  co_await engine::WaitSeconds{0.1f};
  const auto& costume = gameManger::instance->varlanCosDamage;
  const float percent = costume.size() > 5 ? costume[5] : 0.0f;
  _playerSpeed = (percent / 100.0f + 1.0f) * kWalkSpeed;
  playerSpeed = _playerSpeed;
}

void player::VarlanLevelUp(const std::string& message, engine::Vec2) {
  if (message != "0" && message != "20" && message != "21") return;
  Effect("levelUP", 6, gameObject());
  if (soundManger::instance) soundManger::instance->SoundLevel(6);
}

}  // namespace game
