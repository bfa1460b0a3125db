/*
 * Runs an enemy from its release to its removal. SetUp subscribes it to the day's events, takes
 * its stats by type and scales them by the day; FixedUpdate then walks it left unless moveStop
 * holds it, and Update starts its throws. A stage clear, a game start or a fall past the castle
 * only sets the health to 0. MonsterDead, called from Update, does the rest once health is below
 * 1: it unsubscribes, counts the kill, reports to the day's record and hands the object to the
 * spawner.
 */
#include "game/monsters/monster.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/common/Saturate.h"
#include "game/common/Widgets.h"
#include "game/economy/Achieve.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/timer.h"
#include "game/monsters/monsterCodex.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

constexpr float kPastTheCastle = -4.0f;

}  // namespace

void monster::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(rb);
  map.Remap(healthBar);
  // The bar and the parts may now be other objects, so the values remembered for the old ones are
  // dropped; otherwise the next update could be skipped as unchanged.
  barShown_.reset();
  tinted_.reset();
  map.Remap(stunStar);
  map.Remap(anim);
  for (auto& part : parts)
    map.Remap(part);
}

int monster::CodexNumber(const std::string& objectName) {
  if (objectName.empty() || !std::isdigit(static_cast<unsigned char>(objectName[0]))) return -1;
  if (objectName.size() > 1 && objectName[1] == '_') return objectName[0] - '0';
  // Two leading digits are enough here, with no underscore asked for: "12golem" also gives 12,
  // while "3slime" gives -1.
  if (objectName.size() > 1 && std::isdigit(static_cast<unsigned char>(objectName[1])))
    return (objectName[0] - '0') * 10 + (objectName[1] - '0');
  return -1;
}

void monster::Awake() {
  // These strings are the names the animations' key frames call, so each must match its clip
  // exactly.
  RegisterEvent("AttackCastle", [this] { AttackCastle(); });
  RegisterEvent("ThrowFire", [this](const std::string& skill) { ThrowFire(skill); });
  RegisterEvent("ThrowAttack", [this] { ThrowAttack(); });
  RegisterEvent("MoveStopOn", [this] { MoveStopOn(); });
  RegisterEvent("MoveStopOff", [this] { MoveStopOff(); });
  RegisterEvent("DeadCheck", [this] { DeadCheck(); });
}

void monster::Start() {
  SetUp();
}

void monster::SetUp() {
  eventManger& hub = *eventManger::instance;
  hub.stageClear.Add(this, [this](const std::string& m) { StageClear(m); });
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.gameOver.Add(this, [this](const std::string& m) { GameOver(m); });
  hub.soldierOnOff.Add(this, [this](const std::string& m) { SoldierOnOff(m); });

  monsterSet();
  const auto day = static_cast<float>(gameManger::instance->Day);
  // Strength grows in a straight line with the day: a base health of 20 is 100 on day 5. The bar
  // and the report's start are set further down because they need this scaled value.
  Mhp *= day;
  monsterDamage *= day;

  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  anim = gameObject().GetComponent<engine::Animator>();
  BarReset();

  _speed = speed;
  throwIdleRandom = Rand().Range(0.0f, 2.0f);
  windAttack = false;
  if (healthBar) healthBar->SetActive(false);

  if (gameManger::instance->saveInfo->data.soldierName != "null") SoldierOnOff("");
  ReportStart();
}

void monster::ReportStart() {
  reportDay = dayRecorder::instance ? dayRecorder::instance->Serial() : 0;
  MhpStart = Mhp;
  MhpByHits = Mhp;
}

void monster::monsterSet() {
  const MonsterStats stats = StatsOf(mt);
  Mhp = stats.health;
  monsterDamage = stats.damage;
  speed = stats.speed;
  bossCheck = stats.boss;
}

void monster::FixedUpdate() {
  if (!rb) return;
  if (moveStop) {
    rb->SetVelocity({0.0f, 0.0f});
  } else {
    // Only the horizontal speed is set; the vertical one stays with the physics.
    rb->SetVelocity({-speed, rb->velocity().y});
  }
}

void monster::ReachGate() {
  StopFrost();
  StopRoutine("HitEnd");
  moveStop = true;
  throwType = false;
  // _speed still holds the walking speed, from which GameOver sets the monster walking again.
  speed = 0.0f;
  if (anim) {
    anim->SetSpeed(1.0f);
    anim->SetBool("attack", true);
  }
}

void monster::Update() {
  if (transform().Position().x < kPastTheCastle) Mhp = 0.0f;
  MonsterDead();
  if (dead_) return;
  const gameManger& gm = *gameManger::instance;
  const float x = transform().Position().x;
  if (throwType) {
    if (gm.gameStart && x < 2.0f) Throw();
  } else if (throwIdleType) {
    // SetUp draws this line between 0 and 2 for each monster, so monsters of one type start
    // throwing at different places.
    if (gm.gameStart && x < throwIdleRandom) {
      if (anim) anim->SetBool("idle", true);
      Throw();
    }
  }
}

void monster::Throw() {
  // One throw per bowfirelate seconds, however often this is called: Update and the ThrowAttack
  // key frame share the same nextfire.
  if (Time().Now() > nextfire) {
    nextfire = static_cast<float>(Time().Now()) + bowfirelate;
    if (anim) anim->SetTrigger("throw_Attack");
  }
}

void monster::ThrowAttack() {
  Throw();
}

void monster::DeadCheck() {
  if (transform().Position().x < kPastTheCastle) Mhp = 0.0f;
}

void monster::AttackCastle() {
  eventManger::instance->MonsterCastleAttack(monsterDamage);
}

void monster::ThrowFire(const std::string& skill) {
  spawnManger& spawner = *spawnManger::instance;
  if (skill == "MonsterLightning") {
    spawner.MonsterAttackCastle(skill, -2.2f, 0.0f, monsterDamage);
  } else if (skill == "monsterDarkBall" || skill == "PosionMissile") {
    const engine::Vec2 p = transform().Position();
    spawner.MonsterAttackCastle(skill, p.x, p.y + 0.5f, monsterDamage);
  }
}

void monster::eventDel() {
  eventManger& hub = *eventManger::instance;
  hub.stageClear.Remove(this);
  hub.gameStart.Remove(this);
  hub.gameOver.Remove(this);
  hub.soldierOnOff.Remove(this);
}

void monster::MonsterDead() {
  // A health of 0.5 already counts as dead, and dead_ lets the steps below run once although
  // Update calls this every frame.
  if (Mhp >= 1.0f || dead_) return;
  dead_ = true;
  eventDel();
  if (healthBar) healthBar->SetActive(false);

  gameManger& gm = *gameManger::instance;
  spawnManger& spawner = *spawnManger::instance;
  SaveData& record = gm.saveInfo->data;
  if (!gm.coinGameOver) {
    // Quest progress: kills for quest 0, boss kills on boss days for quest 1.
    if (record.nowAchieve[0] == 0) {
      record.AchievePoint[0] = SaturatedAdd(record.AchievePoint[0], 1);
    } else if (record.nowAchieve[0] == 1 && bossCheck && gm.Day % 5 == 0) {
      record.AchievePoint[1] = SaturatedAdd(record.AchievePoint[1], 1);
    }
    QuestProgressed();
    const int codex = CodexNumber(gameObject().name());
    if (dayRecorder::instance) dayRecorder::instance->KillOfKind(codex);
    // The codex number comes from the object's name, so it is checked against the table before it
    // is used as an index. Above rank 5 kills are no longer counted.
    if (codex >= 0 && codex < static_cast<int>(record.monsterRank.size()) &&
        record.monsterRank[static_cast<std::size_t>(codex)] <= 5) {
      auto& kills = record.monsterReward[static_cast<std::size_t>(codex)];
      kills = SaturatedAdd(kills, 1);
      monsterCodex::KillCounted(codex);
    }
    // The last monster of a day that releases no more ends the day two seconds later.
    if (spawner.spawnOff && spawner.LiveMonsters() == 1 && gm.gameStart && gm.timer &&
        gm.timer->_myTimer > 2) {
      gm.timer->myTimer = 2.0f;
    }
  }
  // Reports only what hits took: begun at 300 with 120 left by hits when a clear removes it, the
  // monster reports 180. A remainder below 1 counts as 0, so a kill by hits reports the full 300.
  if (dayRecorder::instance)
    dayRecorder::instance->MonsterGone(reportDay, MhpStart - (MhpByHits < 1.0f ? 0.0f : MhpByHits));
  if (stunStar) spawner.GetDeadEffect(*stunStar);
  // The position is read before the move to (5, 0) below, so that the spawner gets the place of
  // death.
  const engine::Vec2 p = transform().Position();
  spawner.MonsterDead(p.x, p.y, bossCheck, reportDay);
  spawner.GetDeadMonster(gameObject());
  transform().SetPosition({5.0f, 0.0f});
  starget = false;
  ttarget = false;
  speed = _speed;
  if (anim) anim->SetBool("attack", false);
}

void monster::StageClear(const std::string&) {
  // The death itself follows in the next Update, through the same path as a kill.
  Mhp = 0.0f;
}
void monster::GameStart(const std::string&) {
  Mhp = 0.0f;
}

void monster::GameOver(const std::string&) {
  moveStop = false;
  speed = _speed;
  if (anim) {
    anim->SetBool("attack", false);
    if (throwIdleType) anim->SetBool("idle", false);
  }
}

void monster::SoldierOnOff(const std::string&) {
  const std::string& name = gameManger::instance->saveInfo->data.soldierName;
  solNum = 0;
  // The number follows seven leading characters: "soldier12" gives 12. A shorter name, or one with
  // no number there, gives 0.
  if (name.size() > 7) {
    try {
      solNum = std::stoi(name.substr(7));
    } catch (const std::exception&) {
      solNum = 0;
    }
  }
}

void bossmonster::Start() {
  SetUp();
  const int day = gameManger::instance->Day;
  engine::GameObject* marker = gameObject().ChildCount() > 0 ? &gameObject().Child(0) : nullptr;
  if (day % 5 != 0) {
    // The day's factor is already in: on day 3 health is 3 x 0.15 = 0.45 of the base.
    Mhp *= 0.15f;
    monsterDamage *= 0.12f;
    // SetUp filled the bar and the report's start with the full strength, so both are taken again
    // from the weakened health.
    BarReset();
    ReportStart();
    if (marker && marker->activeSelf()) marker->SetActive(false);
  } else {
    if (marker) marker->SetActive(true);
    spawnManger::instance->spawnOff = true;
  }
}

}  // namespace game
