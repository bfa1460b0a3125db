/*
 * Turns the wall soldier's timing and animation events into requests to the spawner. The physics
 * step faces the shared ranged target and times the normal attack; the animation then calls
 * solidierFire to throw by attack type, or solidierMeteo to cast by skill type. Casts are either a
 * single request or a routine that spreads many over time. While skillOn is set no new normal
 * attack is started, until SkillOnFalse or disabling the soldier clears it.
 */
#include "game/defenders/playerSoldier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/flow/gameManger.h"
#include "game/monsters/spawnManger.h"

namespace game {

namespace {

// The strip of the battlefield that the rains and strikes cover, from the gate outwards.
constexpr float kRainLeft = -2.3f;
constexpr float kRainRight = 2.0f;
// Frost shards and arrows are requested at this height, whereas lightning is requested at height
// 0.
constexpr float kRainHeight = 3.5f;
constexpr float kArrowLeft = -2.0f;
constexpr float kArrowRight = 2.0f;
// With 0.15 s before each shard, the 18 shards take about 2.7 s.
constexpr int kShards = 18;
// With 0.2 s before each strike, the 18 strikes take about 3.6 s.
constexpr int kStrikes = 18;
// After a first 0.1 s, 16 arrows at 0.02 s each make a volley of about 0.42 s.
constexpr int kArrows = 16;

void Request(const char* name, int index, float x, float y) {
  // Without a spawner the request is dropped, and a running rain simply carries on.
  if (spawnManger::instance) spawnManger::instance->SoldierAttackMon(name, index, x, y);
}

}  // namespace

void playerSoldier::Awake() {
  RegisterEvent("solidierFire", [this] { solidierFire(); });
  RegisterEvent("solidierMeteo", [this] { solidierMeteo(); });
  RegisterEvent("SkillOnFalse", [this] { SkillOnFalse(); });
}

void playerSoldier::FixedUpdate() {
  gameManger& gm = *gameManger::instance;
  if (!gm.gameStart || !target) return;
  FlipCheck(gm.ttargetObj.get());
  // ThrowAttack also moves the next due time, so that time stands still during a skill. A shot
  // that fell due meanwhile is started right after the skill ends.
  if (!skillOn) ThrowAttack();
}

void playerSoldier::OnDisable() {
  skillOn = false;
}

void playerSoldier::Throw(const char* name, int index, float dx, float dy) {
  const engine::Vec2 p = transform().Position();
  // The offsets are added to where he stands at the release frame, and dx is not mirrored when he
  // faces left.
  Request(name, index, p.x + dx, p.y + dy);
}

void playerSoldier::solidierFire() {
  // The throw animation may have begun before the defeat set attackStop, so the release frame
  // checks it again.
  if (attackStop) return;
  switch (_attackType) {
    case attackType::fireball:
      Throw("fireball", 7, 0.1f, 0.5f);
      break;
    case attackType::iceball:
      Throw("FrostBall", 8, 0.1f, 0.5f);
      break;
    case attackType::LightningBall:
      Throw("LightningBall", 19, 0.1f, 0.5f);
      break;
    case attackType::bow:
      Throw("soldierBow", 23, 0.1f, 0.2f);
      break;
    case attackType::bowNone:
      Throw("soldierBowNone", 26, 0.1f, 0.2f);
      break;
    case attackType::bomb:
      Throw("soldierBomb", 28, 0.2f, 0.3f);
      break;
    case attackType::ninja:
      Throw("ninJaWeapon", 31, 0.2f, 0.3f);
      break;
  }
}

void playerSoldier::solidierMeteo() {
  // The monster can vanish between the start of the animation and its cast frame. An empty target
  // cancels the cast for all skill types, although only the meteor reads its position.
  if (attackStop || !target) return;
  const engine::Vec2 p = transform().Position();
  switch (_skillType) {
    case skillType::meteo: {
      // Above the monster where it stands at the cast, not above the soldier.
      const engine::Vec2 t = target->transform().Position();
      // A monster at (1.0, 0.2) gets its meteor at (1.0, 5.2).
      Request("meteo", 17, t.x, t.y + 5.0f);
      break;
    }
    case skillType::frostRain:
      StartRoutine("FrostRain", FrostRain());
      break;
    case skillType::frostLightning:
      StartRoutine("FrostLighting", FrostLighting());
      break;
    case skillType::arrowShot:
      // The argument selects the arrow kind: 1 requests arrowShot, 2 requests arrowShotNone. Both
      // run under the same routine name.
      StartRoutine("ArrowShot", ArrowShot(1));
      break;
    case skillType::arrowShotNone:
      StartRoutine("ArrowShot", ArrowShot(2));
      break;
    case skillType::redBomb:
      Request("soldierBombSkill", 29, p.x + 0.2f, p.y + 0.3f);
      break;
    case skillType::wind:
      // Starts 0.8 to the left of the soldier and at height 0, not at his own height on the wall.
      Request("soldierwind", 32, p.x - 0.8f, 0.0f);
      break;
    case skillType::none:
      break;
  }
}

void playerSoldier::SkillOnFalse() {
  skillOn = false;
}

// A full effect list skips single shards; the rain goes on.
engine::Routine playerSoldier::FrostRain() {
  for (int i = 0; i < kShards; ++i) {
    const float x = Rand().Range(kRainLeft, kRainRight);
    co_await engine::WaitSeconds{0.15f};
    Request("FrostRain", 18, x, kRainHeight);
  }
}

engine::Routine playerSoldier::FrostLighting() {
  for (int i = 0; i < kStrikes; ++i) {
    // Drawn anew for each strike, so the strikes scatter over the strip without regard to where
    // monsters stand.
    const float x = Rand().Range(kRainLeft, kRainRight);
    co_await engine::WaitSeconds{0.2f};
    Request("frostLightning", 22, x, 0.0f);
  }
}

engine::Routine playerSoldier::ArrowShot(int num) {
  co_await engine::WaitSeconds{0.1f};
  for (int i = 0; i < kArrows; ++i) {
    const float x = Rand().Range(kArrowLeft, kArrowRight);
    co_await engine::WaitSeconds{0.02f};
    if (num == 1) {
      Request("arrowShot", 25, x, kRainHeight);
    } else {
      Request("arrowShotNone", 27, x, kRainHeight);
    }
  }
}

}  // namespace game
