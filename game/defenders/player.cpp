/*
 * Update picks the nearest monster, then FixedUpdate acts on it by skillType: the ordinary turn,
 * walk and strike, or a skill. Hub events, animation key frames and the interface switch change
 * the state these steps read. playerSpeed drives both movement and the walk animation, and
 * attackCheck holds him in place during a swing. Start needs the hub and gameManger with its save
 * data to exist already.
 */
#include "game/defenders/player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameTime.h"
#include "engine/core/ReferenceMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Toggle.h"
#include "game/common/Saturate.h"
#include "game/defenders/HeroFigures.h"
#include "game/defenders/autoTarget.h"
#include "game/economy/Achieve.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

void player::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(anim);
  map.Remap(target);
  map.Remap(autoButton[0]);
  map.Remap(autoButton[1]);
  map.Remap(SkillCollider);
  map.Remap(WeaponCollider);
  map.Remap(autoToggle);
  map.Remap(finder_);
}

void player::Awake() {
  RegisterEvent("AttackStart", [this] { AttackStart(); });
  RegisterEvent("HitCheckOn", [this] { HitCheckOn(); });
  RegisterEvent("HitCheckOff", [this] { HitCheckOff(); });
  RegisterEvent("AttackEnd", [this] { AttackEnd(); });
}

void player::Start() {
  anim = gameObject().GetComponent<engine::Animator>();
  eventManger& hub = *eventManger::instance;
  // All three moments need the same reset: the swing dropped, the weapon box closed and the walk
  // stopped.
  hub.gameStart.Add(this, [this](const std::string& m) { StageClear(m); });
  hub.stageClear.Add(this, [this](const std::string& m) { StageClear(m); });
  hub.gameOver.Add(this, [this](const std::string& m) { StageClear(m); });
  hub.skillClick.Add(this, [this](const std::string& m) { SkillClick(m); });
  hub.levelUp.Add(this, [this](const std::string& m, engine::Vec2 pos) { VarlanLevelUp(m, pos); });
  hub.sCosSpeedBuy.Add(this, [this](const std::string& m) { SpeedAdd(m); });
  if (autoToggle)
    autoToggle->onValueChanged.AddListener(*this, [this](bool on) { AutoAttack(on); });
  AutoAttackStart();
  StartRoutine("_SpeedAdd", SpeedAddRoutine());
  AddKnightFigures(*this);
}

void player::OnDestroy() {
  if (!eventManger::instance) return;
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Remove(this);
  hub.stageClear.Remove(this);
  hub.gameOver.Remove(this);
  hub.skillClick.Remove(this);
  hub.levelUp.Remove(this);
  hub.sCosSpeedBuy.Remove(this);
}

// Looked up on first use and kept; one is added when the object has none, so callers can
// dereference the result directly.
autoTarget& player::Finder() {
  if (!finder_) {
    finder_ = gameObject().GetComponent<autoTarget>();
    if (!finder_) finder_ = &gameObject().AddComponent<autoTarget>();
  }
  return *finder_;
}

void player::Update() {
  AutoTarget();
}

void player::AutoTarget() {
  const engine::Vec2 p = transform().Position();
  target = Finder().tGetNearEnemy(p.x, p.y, autoTarget::kKnight);
  // The archer faces this object during rapid fire, so it is overwritten with whatever the search
  // returned.
  gameManger::instance->StargetObj = target;
}

void player::FixedUpdate() {
  if (!gameManger::instance->gameStart || !target) return;
  if (skillType == _skillType::nomal) {
    Turn();
    Move();
  }
  if (skillType == _skillType::skill01) SkillOne();
  // SkillTwo sets skillType back to nomal before its first wait, so ordinary steps can resume
  // while the rest is still timed.
  if (skillType == _skillType::skill02) StartRoutine("SkillTwo", SkillTwo());
}

void player::Turn() {
  const float tx = target->transform().Position().x;
  const float x = transform().Position().x;
  if ((tx > x && !facingRight) || (tx < x && facingRight)) facingRight = Finder().Flip(facingRight);
}

// Six checks in a fixed order; each reads the knight's position again, since an earlier one
// may have moved him, while the distance stays the one measured at the start. A monster exactly
// at the reach or exactly at the far edge meets none of them.
void player::Move() {
  const engine::Vec2 t = target->transform().Position();
  const float d = engine::Vec2::Distance(transform().Position(), t);
  gameManger::instance->lastDist = d;
  auto x = [this] { return transform().Position().x; };
  // On level ground, with the monster at 2.5 and the knight at 1.0, the distance 1.5 exceeds 0.6,
  // so the second check walks him right; once he is past 1.3 the first makes him stand. With the
  // monster at 1.0 and the knight at 0.5, the fourth check strikes.
  if (t.x > kFarEdge && d > kReach && x() > kWalkEdge) Stand();
  if (t.x > kFarEdge && d > kReach && x() < kWalkEdge && !attackCheck) Walk(1.0f);
  if (t.x > x() && d > kReach && t.x < kFarEdge && !attackCheck) Walk(1.0f);
  if (t.x > x() && d < kReach && t.x < kFarEdge) Strike();
  if (t.x < x() && d > kReach && t.x < kFarEdge && !attackCheck) Walk(-1.0f);
  if (t.x < x() && d < kReach && t.x < kFarEdge) Strike();
}

// The camera never turns, so its right is +x.
void player::Walk(float direction) {
  // _playerSpeed starts at 0 and is filled by SpeedAddRoutine after 0.1 s; a 10 percent costume
  // gives 1.1 * 0.65 = 0.715 units per second.
  playerSpeed = _playerSpeed;
  transform().Translate({direction * playerSpeed * Time().DeltaTime(), 0.0f});
  SetWalk(playerSpeed);
}

void player::Stand() {
  playerSpeed = 0.0f;
  SetWalk(0.0f);
}

void player::Strike() {
  // Zeroed before Attack reads it, so a swing from here goes through the trigger branch.
  playerSpeed = 0.0f;
  if (autoAttack) Attack();
  SetWalk(playerSpeed);
}

void player::SetWalk(float value) {
  if (anim) anim->SetFloat("varlan_Walk", value);
}

void player::Attack() {
  if (skillType != _skillType::nomal || !anim) return;
  if (playerSpeed > 0.1f) {
    anim->Play("varlan_Attack");
  } else if (playerSpeed < 0.1f) {
    anim->SetTrigger("varlan_Attack");
  }
}

void player::AttackStart() {
  if (soundManger::instance) soundManger::instance->PlayerAttack();
  playerSpeed = 0.0f;
  // Blocks the Walk calls in Move until HitCheckOff, AttackEnd or StageClear clears it.
  attackCheck = true;
}

void player::HitCheckOn() {
  if (WeaponCollider) WeaponCollider->SetEnabled(true);
}

void player::HitCheckOff() {
  attackCheck = false;
  if (WeaponCollider) WeaponCollider->SetEnabled(false);
}

void player::AttackEnd() {
  attackCheck = false;
}

// Does not rely on the key frames: a swing cut short may not reach them, which would leave him
// unable to walk and the weapon box open.
void player::StageClear(const std::string&) {
  attackCheck = false;
  playerSpeed = 0.0f;
  if (WeaponCollider) WeaponCollider->SetEnabled(false);
  SetWalk(0.0f);
}

// Records the choice for FixedUpdate, which acts once the game runs and a target exists. A later
// skill click replaces one still pending.
void player::SkillClick(const std::string& skillName) {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  if (skillName == "varlanSkill01") skillType = _skillType::skill01;
  if (skillName == "varlanSkill02") skillType = _skillType::skill02;
}

void player::SpeedAdd(const std::string&) {
  StartRoutine("_SpeedAdd", SpeedAddRoutine());
}

void player::AutoAttack(bool t) {
  if (soundManger::instance) soundManger::instance->ButtonSound();
  SaveData& record = gameManger::instance->saveInfo->data;
  autoAttack = t;
  record.autoCheck = t;
  ShowAutoButtons(t);
  // Switching it on counts for the quest of kind 5 until that quest is done for good.
  constexpr std::size_t kAutoQuest = 5;
  // Both lists are measured, as their sizes may differ: with 5 entries, index 5 is out of range
  // and nothing is counted.
  if (t && kAutoQuest < record.AchieveDone.size() && kAutoQuest < record.AchievePoint.size() &&
      !record.AchieveDone[kAutoQuest]) {
    record.AchievePoint[kAutoQuest] = SaturatedAdd(record.AchievePoint[kAutoQuest], 1);
    QuestProgressed();
  }
}

void player::AutoAttackStart() {
  autoAttack = gameManger::instance->saveInfo->data.autoCheck;
  ShowAutoButtons(autoAttack);
  // Set without notifying, or restoring a saved "on" would run AutoAttack, with its button sound
  // and a quest point.
  if (autoToggle) autoToggle->SetIsOnWithoutNotify(autoAttack);
}

void player::ShowAutoButtons(bool on) {
  if (autoButton[0]) autoButton[0]->SetActive(on);
  if (autoButton[1]) autoButton[1]->SetActive(!on);
}

}  // namespace game
