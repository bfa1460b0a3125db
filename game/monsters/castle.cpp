/*
 * Keeps the castle's health with its bar and label, and turns its loss into game over. Start
 * subscribes to the event hub; damage events and projectile contacts meet in MonsterCastleAttack,
 * which subtracts and displays but does not judge the result. Update does that once a frame, and
 * `gameOver` keeps the fall from being announced again until GameStart clears it. The eventManger
 * and gameManger instances must exist before Start runs.
 */
#include "game/monsters/castle.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Culture.h"
#include "game/common/Widgets.h"
#include "game/common/tuto.h"
#include "game/economy/uiManger.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/localization/Texts.h"
#include "game/monsters/effectDel.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

bool FlagBarPresent(const engine::Handle<engine::Animator>& bar) {
  return bar && bar->gameObject().activeInHierarchy();
}

// 4 a blow, 5 the fall.
void Effect(int num) {
  if (soundManger::instance) soundManger::instance->SoundEffect(num);
}

}  // namespace

void castle::Start() {
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  // A cleared stage takes the same path as a game start, so it too refills the castle and hides
  // the bar.
  hub.stageClear.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.monsterCastleAttack.Add(this, [this](float damage) { MonsterCastleAttack(damage); });
  hub.levelUp.Add(
      this, [this](const std::string& m, engine::Vec2 pos) { CastleLevelUp(m, pos.x, pos.y); });
  hub.acceOnOff.Add(this, [this](const std::string& m) { AcceOnOff(m); });
  cHp = gameManger::instance->castleHealth;
  ShowHealth();
}

// Takes cHp as the bar's maximum as well as its value, so callers refill cHp first; with a worn
// castle the bar would wrongly read full.
void castle::ShowHealth() {
  widgets::SetBarRange(healthBar.get(), cHp);
  widgets::SetBarValue(healthBar.get(), cHp);
  ShowHealthText();
}

// The label reads as the bar does: what is left beside the most the castle holds ("412 / 600").
void castle::ShowHealthText() {
  const std::string culture = Language(world());
  // cHp itself is not clamped: a blow of 50 at 30 health leaves -20, and the label shows 0.
  widgets::SetText(healthText.get(),
                   engine::FormatNumber(std::max(cHp, 0.0f), "N0", culture) + " / " +
                       engine::FormatNumber(gameManger::instance->castleHealth, "N0", culture));
}

void castle::SetColliders(bool on) {
  for (auto* c : {boxCollider.get(), circleCollider.get(), doorCollider.get()}) {
    if (c) c->SetEnabled(on);
  }
}

void castle::GameStart(const std::string&) {
  gameOver = false;
  if (doorAni) doorAni->SetBool("door", false);
  if (FlagBarPresent(flagBarAni)) flagBarAni->SetBool("flagbar", false);
  SetColliders(true);
  // Refilled in the same call that clears `gameOver`; otherwise the next Update would see the old
  // low health and report the fall again.
  cHp = gameManger::instance->castleHealth;
  ShowHealth();
  // The bar stays hidden until the next blow shows it.
  if (healthBar) healthBar->SetActive(false);
}

void castle::MonsterCastleAttack(float damage) {
  const gameManger& gm = *gameManger::instance;
  // Damage outside a running game is dropped before it can touch the health, the bar or the sound.
  if (!gm.gameStart) return;
  if (healthBar) healthBar->SetActive(true);
  cHp -= damage;
  widgets::SetBarValue(healthBar.get(), cHp);
  ShowHealthText();
  if (!gm.storeOnOff && castleAni) castleAni->SetTrigger("castle");
  Effect(4);
  CastleTutoStart();
}

// The first blow after the first day's pointing shows the player where to tap next.
void castle::CastleTutoStart() {
  const gameManger& gm = *gameManger::instance;
  if (!gm.saveInfo || gm.saveInfo->data.tutoNum != 1) return;
  // Moved on at once, so the next blow fails the test above and the pointing starts a single time.
  gm.saveInfo->data.tutoNum = 2;
  engine::Handle<tuto> finger;
  if (uiManger::instance && uiManger::instance->tutoFinger)
    finger = uiManger::instance->tutoFinger->GetComponent<tuto>();
  StartRoutine("CastleTuto", CastleTuto(finger));
}

void castle::OnTriggerEnter2D(engine::Collider2D& other) {
  ProjectileHit(other);
}
void castle::OnCollisionEnter2D(engine::Collider2D& other) {
  ProjectileHit(other);
}

// Trigger and solid contacts both come here, and objects without one of the three tags are
// ignored. A projectile without an effectDel counts as a blow of 0: during a game it still shows
// the bar and plays the sound.
void castle::ProjectileHit(engine::Collider2D& other) {
  engine::GameObject& projectile = other.gameObject();
  const std::string& tag = projectile.tag();
  if (tag != "m_lightning" && tag != "monsterDarkBall" && tag != "PosionMissile") return;
  const effectDel* carried = projectile.GetComponent<effectDel>();
  MonsterCastleAttack(carried ? carried->monsterDamage : 0.0f);
  const engine::Vec2 p = projectile.transform().Position();
  if (tag == "monsterDarkBall") {
    spawnManger::instance->SkillOneffect("damageShadow", 14, p.x, p.y, &gameObject());
  } else if (tag == "PosionMissile") {
    spawnManger::instance->SkillOneffect("damagePosion", 16, p.x, p.y, &gameObject());
  }
}

void castle::Update() {
  const float most = gameManger::instance->castleHealth;
  // Reports the share of health left, 300 of 600 as 0.5; the test on `most` keeps the division
  // from a zero maximum.
  if (dayRecorder::instance && most > 0.0f) dayRecorder::instance->CastleHealth(cHp / most);
  // Anything under 0.1 counts as fallen, so a remainder such as 0.05, which the label would show
  // as 0, does not keep the castle standing.
  if (cHp < 0.1f && !gameOver) {
    // Sets `gameOver` before the event goes out and turns the colliders off.
    DuengonON();
    StartRoutine("TimeSlow", TimeSlow());
    eventManger::instance->GameOver();
    world().log().Write("game over");
  }
}

void castle::DuengonON() {
  gameOver = true;
  SetColliders(false);
}

engine::Routine castle::TimeSlow() {
  Effect(5);
  // With the store open the fall is heard, but time keeps its speed and the gate and flag bar do
  // not move.
  if (gameManger::instance->storeOnOff) co_return;
  world().time().SetTimeScale(0.5f);
  if (FlagBarPresent(flagBarAni)) flagBarAni->SetBool("flagbar", true);
  if (doorAni) doorAni->SetBool("door", true);
  // The wait counts game time, so at half speed this second lasts about two real ones.
  co_await engine::WaitSeconds{1.0f};
  world().time().SetTimeScale(1.0f);
}

void castle::CastleLevelUp(const std::string& meassage, float, float) {
  // Other upgrades raise the same event; these two messages alone concern the castle.
  if (meassage != "2" && meassage != "25") return;
  // Called before castleHealth is read, so that the refill uses the new maximum. The level-up thus
  // also heals all damage.
  gameManger::instance->CastleHealth();
  cHp = gameManger::instance->castleHealth;
  ShowHealth();
  const engine::Vec2 p = transform().Position();
  spawnManger::instance->SkillOneffect("levelUP", 6, p.x + 0.25f, p.y, nullptr);
  if (soundManger::instance) soundManger::instance->SoundLevel(6);
}

void castle::AcceOnOff(const std::string&) {
  StartRoutine("_AcceOnOff", _AcceOnOff());
}

engine::Routine castle::_AcceOnOff() {
  co_await engine::WaitSeconds{0.2f};
  gameManger& gm = *gameManger::instance;
  gm.CastleHealth();
  // Only the maximum changes here and cHp is kept, unlike in CastleLevelUp: at 412 of 600, a new
  // maximum of 650 reads "412 / 650".
  widgets::SetBarRange(healthBar.get(), gm.castleHealth);
  ShowHealthText();
}

}  // namespace game
