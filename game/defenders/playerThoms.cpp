#include "game/defenders/playerThoms.h"

#include "engine/anim/Animator.h"
#include "game/defenders/HeroFigures.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

constexpr float kRapidInterval = 0.2f;
constexpr float kRapidAnimSpeed = 2.5f;
constexpr float kRapidSeconds = 3.0f;

void Speech(const std::string& key) {
  if (eventManger::instance) eventManger::instance->ThomasTextChange("thomas", key);
}

void Shoot(const std::string& kind, engine::Vec2 at) {
  if (spawnManger::instance) spawnManger::instance->ThomasAttackMon(kind, at.x, at.y);
}

}  // namespace

void playerThoms::Awake() {
  RegisterEvent("bowFire", [this] { bowFire(); });
}

void playerThoms::Start() {
  playerThrow::Start();
  eventManger& hub = *eventManger::instance;
  hub.skillClick.Add(this, [this](const std::string& m) { SkillClick(m); });
  hub.levelUp.Add(this, [this](const std::string& m, engine::Vec2 pos) { ThomasLevelUp(m, pos); });
  // Arrows decide their tilt by the archer's side; the scene may name him to the controller.
  if (!gameManger::instance->thomas) gameManger::instance->thomas = &gameObject();
  AddArcherFigures(*this);
}

// During rapid fire he faces the knight's target and shoots every 0.2 s, while the range test
// still looks at the monster nearest to the gate.
void playerThoms::FixedUpdate() {
  gameManger& gm = *gameManger::instance;
  if (!gm.gameStart || !target) return;
  if (!gm.targetChange) {
    FlipCheck(gm.ttargetObj.get());
  } else {
    bowfirelate = kRapidInterval;
    if (anim) anim->speed = kRapidAnimSpeed;
    FlipCheck(gm.StargetObj.get());
  }
  ThrowAttack();
}

void playerThoms::bowFire() {
  if (attackStop) return;
  const engine::Vec2 p = transform().Position();
  if (gameManger::instance->targetChange) {
    Speech("tskill02text");
    Shoot("tskill02", {p.x, p.y + 0.5f});
  } else {
    Shoot("nomal", {p.x, p.y + 0.3f});
  }
}

void playerThoms::SkillClick(const std::string& skillName) {
  if (!target) return;
  if (skillName == "thomasSkill01") PowerArrow();
  if (skillName == "thomasSkill02") RapidFire();
}

// A target exactly at the range edge gets neither a shot nor the "too far" answer.
void playerThoms::PowerArrow() {
  gameManger& gm = *gameManger::instance;
  const float tx = target->transform().Position().x;
  if (tx < kRange && target->activeInHierarchy()) {
    if (gm.targetChange) {
      StopRoutine("TargetFalse");
      StartRoutine("TargetFalse", TargetFalse(0.0f));
    }
    if (!attackStop) {
      if (anim) anim->Play("thomas_Attack");
      StartRoutine("TSkill01", TSkill01());
      gm.ttargetObj = target;
    }
  } else if (tx > kRange) {
    Speech("thomaslong");
  }
}

void playerThoms::RapidFire() {
  const float tx = target->transform().Position().x;
  if (tx < kRange) {
    if (attackStop) return;
    StopRoutine("TargetFalse");
    gameManger::instance->targetChange = true;
    const int upgrade = gameManger::instance->saveInfo->data.level.at(6);
    const float seconds = (1.0f + static_cast<float>(upgrade) * 0.001f) * kRapidSeconds;
    StartRoutine("TargetFalse", TargetFalse(seconds));
  } else if (tx > kRange) {
    Speech("thomaslong");
  }
}

// The power arrow leaves from where he stood when the skill was released, after a wind-up
// in which he shoots nothing else.
engine::Routine playerThoms::TSkill01() {
  const engine::Vec2 p = transform().Position();
  const engine::Vec2 from{p.x, p.y + 0.5f};
  Speech("tskill01text");
  attackStop = true;
  co_await engine::WaitSeconds{0.4f};
  Shoot("tskill01", from);
  attackStop = false;
  gameManger::instance->Tskill02Use = true;
}

engine::Routine playerThoms::TargetFalse(float time) {
  gameManger::instance->Tskill01Use = false;
  co_await engine::WaitSeconds{time};
  gameManger::instance->targetChange = false;
  attackStop = true;
  co_await engine::WaitSeconds{0.2f};
  attackStop = false;
  StartRoutine("_SpeedAdd", SpeedAddRoutine());
  if (anim) anim->speed = 1.0f;
  gameManger::instance->Tskill02Use = false;
  gameManger::instance->Tskill01Use = true;
}

void playerThoms::ThomasLevelUp(const std::string& meassage, engine::Vec2) {
  if (meassage != "1" && meassage != "22" && meassage != "23") return;
  const engine::Vec2 p = transform().Position();
  if (spawnManger::instance) spawnManger::instance->SkillOneffect("levelUP", 6, p.x, p.y, nullptr);
  if (soundManger::instance) soundManger::instance->SoundLevel(6);
}

}  // namespace game
