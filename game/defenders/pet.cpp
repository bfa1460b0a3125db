#include "game/defenders/pet.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/GameTime.h"
#include "engine/core/ReferenceMap.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/monsters/monster.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

// The order must match the values of `_petType`, because both lookups cast between index and enum.
constexpr std::array<std::string_view, 7> kTypeNames = {"pug",   "dragon",   "cat", "parrot",
                                                        "eagle", "Shepherd", "fox"};

// The kind number written from the fifth letter of a pet's name on; 0 when there is none.
int KindNumber(const std::string& name) {
  int n = 0;
  // "petg12" gives 12. Parsing stops at the first character that is no digit, and a failed parse
  // leaves `n` at 0.
  if (name.size() > 4) std::from_chars(name.data() + 4, name.data() + name.size(), n);
  return n;
}

}  // namespace

std::optional<_petType> PetTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i)
    if (kTypeNames[i] == name) return static_cast<_petType>(i);
  return std::nullopt;
}

std::string_view PetTypeName(_petType type) {
  return kTypeNames[static_cast<std::size_t>(type)];
}

void pet::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(anim);
  map.Remap(target);
  map.Remap(fireSpray);
}

bool pet::IsGround() const {
  const std::string& name = gameObject().name();
  return name.size() > 3 && name[3] == 'g';
}

void pet::Awake() {
  anim = gameObject().GetComponent<engine::Animator>();
  // Keeps the configured speed, since `petSpeed` is set to 0 whenever the pet stops.
  _petSpeed = petSpeed;
  RegisterEvent("PetAttackStart", [this] { PetAttackStart(); });
}

void pet::Start() {
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { StageClear(m); });
  hub.stageClear.Add(this, [this](const std::string& m) { StageClear(m); });
  hub.gameOver.Add(this, [this](const std::string& m) { StageClear(m); });
}

void pet::OnDestroy() {
  if (!eventManger::instance) return;
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Remove(this);
  hub.stageClear.Remove(this);
  hub.gameOver.Remove(this);
}

// Every showing reads the level again: one bought while the pet was away counts at once.
void pet::OnEnable() {
  EffectNum();
}

void pet::OnDisable() {
  // A pet hidden in the middle of its rest comes back ready to attack, with its next beat counted
  // as the first.
  walNum = 0;
  attackStart = true;
}

// A kind number beyond the save list reads level 0.
void pet::EffectNum() {
  petNum = KindNumber(gameObject().name());
  int level = 0;
  const gameManger* gm = gameManger::instance.get();
  if (gm && gm->saveInfo) {
    const SaveData& record = gm->saveInfo->data;
    const auto& levels = IsGround() ? record.petDown_Level : record.petUp_Level;
    // The lower bound matters too: a minus sign after the fourth letter would parse as a negative
    // number.
    if (petNum >= 0 && static_cast<std::size_t>(petNum) < levels.size()) level = levels[petNum];
  }
  // With a basic damage of 2, a step of 0.1 and level 5 this gives 2.5.
  petDamage = basicDamage + upDamage * static_cast<float>(level);
}

void pet::StageClear(const std::string&) {
  petSpeed = 0.0f;
  SetWalk(0.0f);
  SetAttack(false);
  ShowSpray(false);
}

void pet::Update() {
  target = gameManger::instance->StargetObj;
}

void pet::FixedUpdate() {
  if (!gameManger::instance->gameStart) return;
  // The target can vanish between two searches; the attack and spray are then switched off rather
  // than left running.
  if (!target) {
    SetAttack(false);
    ShowSpray(false);
    return;
  }
  Turn();
  Move();
}

void pet::Turn() {
  const float tx = target->transform().Position().x;
  const float x = transform().Position().x;
  // At equal x neither side holds, so the pet keeps its facing instead of flickering.
  if ((tx > x && !facingRight) || (tx < x && facingRight)) {
    const engine::Vec2 s = transform().LocalScale();
    transform().SetLocalScale({-s.x, s.y});
    facingRight = !facingRight;
  }
}

// Six checks in a fixed order; each reads the positions again, since an earlier one may have
// moved the pet, while the distance stays the one measured at the start. A monster exactly at
// the reach or exactly at the far edge meets none of them.
void pet::Move() {
  // Measured once, so a walk that brings the pet within reach does not attack in the same step.
  // With the pet at 0.4 and the monster at 1.5 on the same height, `d` is 1.1: the third check
  // walks right, and the attack waits for a later step.
  const float d = engine::Vec2::Distance(transform().Position(), target->transform().Position());
  auto x = [this] { return transform().Position().x; };
  auto tx = [this] { return target->transform().Position().x; };
  if (tx() > kFarEdge && d > kReach && x() > kWalkEdge) {
    // Must come before PetNoneAttack, which passes `petSpeed` to the walk animation.
    petSpeed = 0.0f;
    PetNoneAttack();
  }
  if (tx() > kFarEdge && d > kReach && x() < kWalkEdge) {
    Walk(1.0f);
    PetNoneAttack();
  }
  if (tx() > x() && d > kReach && tx() < kFarEdge) {
    Walk(1.0f);
    PetNoneAttack();
  }
  if (tx() > x() && d < kReach && tx() < kFarEdge) PetAttack();
  if (tx() < x() && d > kReach && tx() < kFarEdge) {
    Walk(-1.0f);
    PetNoneAttack();
  }
  if (tx() < x() && d < kReach && tx() < kFarEdge) PetAttack();
}

// The camera never turns, so its right is +x.
void pet::Walk(float direction) {
  petSpeed = _petSpeed;
  transform().Translate({direction * petSpeed * Time().DeltaTime(), 0.0f});
}

void pet::PetNoneAttack() {
  SetWalk(petSpeed);
  SetAttack(false);
  ShowSpray(false);
}

void pet::PetAttack() {
  petSpeed = 0.0f;
  SetWalk(0.0f);
  SetAttack(attackStart);
  ShowSpray(attackStart);
  if (attackStart) AimSpray();
}

void pet::PetAttackStart() {
  // Counted before the target is checked, so a first beat without a target still uses up the
  // effect of this round. Beat 1 lays the effect, beat 2 starts the rest, and PetAttackEnd sets
  // the count back to 0.
  walNum += 1;
  if (walNum > 1) {
    attackStart = false;
    StartRoutine("PetAttackEnd", PetAttackEnd());
  }
  if (walNum != 1 || !target) return;
  monster* m = target->GetComponent<monster>();
  if (!m) return;
  switch (petType) {
    case _petType::pug:
      m->PetSkillfZero();
      break;
    case _petType::parrot:
      m->PetSkillParrot();
      break;
    case _petType::eagle:
      m->PetSkillEagle();
      break;
    case _petType::Shepherd:
      m->PetSkillfShepherd();
      break;
    // These kinds lay no effect from the beat.
    case _petType::dragon:
    case _petType::cat:
    case _petType::fox:
      break;
  }
}

engine::Routine pet::PetAttackEnd() {
  co_await engine::WaitSeconds{petType == _petType::parrot ? 1.0f : 3.0f};
  // Both are reset together: the flag lets the attack play again, and the zero makes its next beat
  // lay the effect.
  attackStart = true;
  walNum = 0;
}

void pet::ShowSpray(bool shown) {
  if (petType != _petType::dragon || !fireSpray) return;
  // PetAttack and PetNoneAttack call this every physics step, so the spray is switched only on a
  // real change.
  if (fireSpray->activeSelf() != shown) fireSpray->SetActive(shown);
}

// A dragon reaches monsters right under its head, where a spray breathed straight ahead would
// pass over them: the spray turns to the middle of its target's body.
void pet::AimSpray() {
  if (petType != _petType::dragon || !fireSpray || !target) return;
  engine::Vec2 aim = target->transform().Position();
  if (const auto* body = target->GetComponent<engine::Collider2D>())
    aim.y += body->offset().y * std::abs(target->transform().LocalScale().y);
  const engine::Vec2 from = fireSpray->transform().Position();
  // The spray turns in the pet's frame, which a pet facing left mirrors.
  const float mirror = transform().LocalScale().x < 0.0f ? -1.0f : 1.0f;
  const float degrees =
      std::atan2(aim.y - from.y, (aim.x - from.x) * mirror) * 180.0f / std::numbers::pi_v<float>;
  fireSpray->transform().SetLocalRotation(degrees);
}

void pet::SetWalk(float value) {
  if (anim) anim->SetFloat("pet_walk", value);
}

void pet::SetAttack(bool on) {
  if (anim) anim->SetBool("pet_attack", on);
}

}  // namespace game
