// How a monster takes damage: the shared pipeline with the attack buff and the critical rules,
// the damage numbers, and the tables that turn the tag of an attack's collider into a hit.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/common/Widgets.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/soundManger.h"
#include "game/monsters/monster.h"
#include "game/monsters/monsterInputs.h"
#include "game/monsters/spawnManger.h"

namespace game {

using namespace std::string_view_literals;

using monsterInputs::LevelAt;
using monsterInputs::Percent;
using monsterInputs::Record;
using monsterInputs::SoldierBoost;
using monsterInputs::ValueAt;

namespace {

// The health as its bits: the bar is set again only when they change (a page's library has
// no std::bit_cast yet).
std::uint32_t HealthBits(float health) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &health, sizeof bits);
  return bits;
}

// Rounds a damage up to the whole number shown. Products such as 100 × 1.2 land a hair above the
// whole number in float arithmetic; that hair must not show as one point more.
float CeilShown(float value) {
  // The slack is a millionth of the value: 120.00001 shows as 120, while 120.4 still becomes 121.
  const double v = value;
  return static_cast<float>(std::ceil(v - std::abs(v) * 1e-6));
}

// What a critical hit of one source does: its chance in percent, the flat relic bonus added to
// the number, and the multiplier of the damage.
struct CriticalRule {
  float chance = 0.0f;
  float flat = 0.0f;
  float boost = 1.2f;
};

// The codex factor scales the chance of each source. A fox pet changes the soldiers' rule only,
// and an aura with no branch of its own, such as "pet", gets the last line.
CriticalRule RuleFor(const std::string& aura) {
  const gameManger& gm = *gameManger::instance;
  const SaveData& record = Record();
  const float codex = Percent(record.MonsterAddCri());
  if (aura == "soldier" && gm.equiPetType == "fox") {
    const float soldier18 = gm.soldierName == "soldier18" ? 1.2f : 1.0f;
    // With the fox, petDamage takes the place of the base chance of 3.
    return {gm.petDamage * codex * soldier18, 0.0f, 1.2f};
  }
  if (aura == "varlan") {
    // Relic level 10 gives 1 + 10 × 0.5 / 100 = 1.05, which lifts the multiplier from 1.2 to 1.26.
    const float relic = 1.0f + LevelAt(record.relicsLevel, 1) * 0.5f / 100.0f;
    // The flat part only reaches the number shown; health loses it through DamageFunc's damageR,
    // so the sword's formula in TakeHit must stay equal to this one.
    return {3.0f * Percent(ValueAt(gm.varlanCosDamage, 4)) * codex,
            2.0f * LevelAt(record.relicsLevel, 0), 1.2f * relic};
  }
  if (aura == "thomas") {
    const float relic = 1.0f + LevelAt(record.relicsLevel, 3) * 0.5f / 100.0f;
    return {3.0f * Percent(ValueAt(gm.thomasCosDamage, 4)) * codex, LevelAt(record.relicsLevel, 2),
            1.2f * relic};
  }
  return {3.0f * codex, 0.0f, 1.2f};
}

// Who may be hit: anyone, or only the melee hero's or the ranged attackers' chosen target.
enum class Aim { any, meleeTarget, rangedTarget };

// Whose formula the damage follows.
enum class Source {
  none,
  soldier,
  varlanSword,
  thomasArrow,
  thomasSkill01,
  thomasSkill02,
  varlanSkill02
};

// What the hit does besides its damage.
enum class Ending {
  gate,
  flash,
  wind,
  poison,
  fire,
  bombFire,
  lightning,
  frost,
  lightningTouch,
  stun,
  iceSpray,
  posionSpray
};

struct HitRow {
  std::string_view tag;
  Aim aim = Aim::any;
  Source source = Source::none;
  float levelFactor = 0.0f;  // soldiers: damage = soldier level × this × the codex bonus
  Ending ending = Ending::flash;
  damageSource who = damageSource::knightSword;  // for the day's report
};

// The tag of an attack's collider, and what its touch does to a monster. A tag not listed, or a
// monster that is not the row's target, takes no hit.
constexpr HitRow kHitRows[] = {
    {"door", Aim::any, Source::none, 0.0f, Ending::gate},
    {"weapon", Aim::meleeTarget, Source::varlanSword, 0.0f, Ending::flash,
     damageSource::knightSword},
    {"ThomasBow", Aim::rangedTarget, Source::thomasArrow, 0.0f, Ending::flash,
     damageSource::archerArrow},
    {"tskill01", Aim::rangedTarget, Source::thomasSkill01, 0.0f, Ending::flash,
     damageSource::archerSkill},
    {"tskill02", Aim::any, Source::thomasSkill02, 0.0f, Ending::flash, damageSource::archerSkill},
    {"skill02", Aim::any, Source::varlanSkill02, 0.0f, Ending::stun, damageSource::knightStun},
    // The chained lightning only stuns on touch; its damage ticks while it overlaps.
    {"LightningBall_c", Aim::any, Source::none, 0.0f, Ending::lightningTouch,
     damageSource::soldierShot},
    {"frostLightning", Aim::any, Source::none, 0.0f, Ending::lightningTouch,
     damageSource::soldierArea},
    {"iceSpray", Aim::any, Source::none, 0.0f, Ending::iceSpray, damageSource::petSky},
    {"posionSpray", Aim::any, Source::none, 0.0f, Ending::posionSpray, damageSource::petSky},
    {"soldierBow", Aim::rangedTarget, Source::soldier, 5.0f, Ending::poison,
     damageSource::soldierShot},
    {"soldierBowNone", Aim::rangedTarget, Source::soldier, 5.0f, Ending::flash,
     damageSource::soldierShot},
    {"ninJaWeapon", Aim::rangedTarget, Source::soldier, 2.5f, Ending::flash,
     damageSource::soldierShot},
    {"soldierwind", Aim::any, Source::soldier, 1.0f, Ending::wind, damageSource::soldierArea},
    {"arrowShot", Aim::any, Source::soldier, 5.0f, Ending::poison, damageSource::soldierArea},
    {"arrowShotNone", Aim::any, Source::soldier, 5.0f, Ending::flash, damageSource::soldierArea},
    {"FireBall", Aim::rangedTarget, Source::soldier, 5.0f, Ending::fire, damageSource::soldierShot},
    {"meteo", Aim::any, Source::soldier, 15.0f, Ending::fire, damageSource::soldierArea},
    {"soldierBomb", Aim::any, Source::soldier, 5.0f, Ending::fire, damageSource::soldierShot},
    {"soldierBombSkill", Aim::rangedTarget, Source::soldier, 15.0f, Ending::bombFire,
     damageSource::soldierArea},
    {"soldierBombDeath", Aim::any, Source::soldier, 15.0f, Ending::fire, damageSource::soldierArea},
    {"LightningBall", Aim::rangedTarget, Source::soldier, 2.5f, Ending::lightning,
     damageSource::soldierShot},
    {"FrostBall", Aim::rangedTarget, Source::soldier, 5.0f, Ending::frost,
     damageSource::soldierShot},
    {"FrostRain", Aim::any, Source::soldier, 2.5f, Ending::frost, damageSource::soldierArea},
};

const HitRow* FindHit(std::string_view tag) {
  for (const HitRow& row : kHitRows) {
    if (row.tag == tag) return &row;
  }
  return nullptr;
}

// A hit's damage, the flat relic damage beside it, and the aura its critical rule follows.
struct Blow {
  float damage = 0.0f;
  float flat = 0.0f;
  const char* aura = "";
};

// `a` is the codex bonus factor, `soldier` the equipped soldier's level.
Blow BlowOf(const HitRow& row, float a, float soldier) {
  const SaveData& record = Record();
  const float knight = LevelAt(record.level, 0);
  const float archer = LevelAt(record.level, 1);
  switch (row.source) {
    case Source::none:
      break;
    case Source::soldier:
      return {soldier * row.levelFactor * a, 0.0f, "soldier"};
    case Source::varlanSword: {
      const gameManger& gm = *gameManger::instance;
      return {knight * 10.0f * Percent(ValueAt(gm.varlanCosDamage, 1)) *
                  Percent(ValueAt(gm.varlanCosDamage, 2)) * a,
              2.0f * LevelAt(record.relicsLevel, 0), "varlan"};
    }
    case Source::thomasArrow: {
      const gameManger& gm = *gameManger::instance;
      return {archer * 5.0f * Percent(ValueAt(gm.thomasCosDamage, 1)) *
                  Percent(ValueAt(gm.thomasCosDamage, 2)) * a,
              LevelAt(record.relicsLevel, 2), "thomas"};
    }
    case Source::thomasSkill01:
      return {LevelAt(record.level, 5) * 5.0f + archer * 10.0f * a, 0.0f, "thomas"};
    case Source::thomasSkill02:
      return {archer * 5.0f * a, 0.0f, "thomas"};
    case Source::varlanSkill02:
      return {knight * 2.5f * a, 0.0f, "varlan"};
  }
  return {};
}

}  // namespace

void monster::HitSound() {
  if (soundManger::instance) soundManger::instance->SoundEffect(1);
}

// ---- The pipeline ----

float monster::ShownNumber(float damage) {
  // Only the display is lifted to 1: an ordinary hit of 0.3 shows 1 but costs 0.3 health.
  return damage >= 1.0f ? CeilShown(damage) : 1.0f;
}

void monster::DamageFunc(float damage, float damageR, const std::string& name, HitBy by) {
  const std::vector<bool>& buffs = Record().buffToggle;
  const bool attackBuff = buffs.size() > 1 && buffs[1];
  // The buff and the pet mark add up to 1.4; they do not compound.
  float m = attackBuff ? 1.2f : 1.0f;
  if (petSkill00) m = attackBuff ? 1.4f : 1.2f;
  const float d = damage * m;
  const float before = Mhp;
  Mhp -= damageR + d * DamageNumCri(d, name);
  if (before >= 1.0f) MhpByHits = Mhp;
  if (dayRecorder::instance) dayRecorder::instance->Hit(reportDay, by, before, Mhp);
}

float monster::DamageNumCri(float damage, const std::string& aura) {
  const float roll = Rand().Range(0.0f, 100.0f);
  const engine::Vec2 at = MarkPosition();
  const CriticalRule rule = RuleFor(aura);
  // The comparison is strict, so a chance of 0 can never be critical.
  const bool critical = roll < rule.chance;
  // A critical hit rounds the whole sum, an ordinary one rounds before adding the bonus: damage
  // 10.5 with flat 2 and boost 1.2 shows 14.6 as 15, or else 11 + 2 = 13.
  const float number =
      critical ? CeilShown(rule.flat + damage * rule.boost) : ShownNumber(damage) + rule.flat;
  spawnManger::instance->DamageEffect("cri", 35, at.x, at.y, number, critical);
  return critical ? rule.boost : 1.0f;
}

// ---- Shorthands ----

float monster::A() const {
  return Percent(Record().MonsterAddDamage());
}

float monster::S() const {
  // solNum is refreshed by SoldierOnOff, so a change of soldier reaches living monsters through
  // that event.
  return LevelAt(Record().soldierLevel, solNum);
}

float monster::SkyPetLevel() const {
  const std::string& name = Record().petUpName;
  int number = -1;
  // The number starts at the fifth character. A name too short, or a tail that does not start with
  // a number, leaves -1, so LevelAt has to accept that index.
  if (name.size() > 4) {
    try {
      number = std::stoi(name.substr(4));
    } catch (const std::exception&) {
      number = -1;
    }
  }
  return LevelAt(Record().petUp_Level, number);
}

float monster::SkyPetFactor() const {
  return Percent(gameManger::instance->petSkyDamage);
}

engine::Vec2 monster::MarkPosition() const {
  const engine::Vec2 p = transform().Position();
  return {p.x, p.y + stunPos};
}

void monster::ShowBar() {
  if (healthBar) healthBar->SetActive(true);
}

// The bar is set by these two alone. Most contact ticks leave the health as it was, and then
// the bar is not set again.
void monster::BarUpdate() {
  const auto shown = HealthBits(Mhp);
  if (barShown_ == shown) return;
  widgets::SetBarValue(healthBar.get(), Mhp);
  barShown_ = shown;
}

void monster::BarReset() {
  widgets::SetBarRange(healthBar.get(), Mhp);
  widgets::SetBarValue(healthBar.get(), Mhp);
  barShown_ = HealthBits(Mhp);
}

// The feedback shared by many hits. ShowBar only makes the bar visible; its value follows in
// BarUpdate, after the damage.
void monster::Flash() {
  HitSound();
  ColorChange();
  ShowBar();
}

// ---- The hit table ----

void monster::OnTriggerEnter2D(engine::Collider2D& other) {
  TakeHit(other.gameObject().tag());
}

void monster::OnCollisionEnter2D(engine::Collider2D& other) {
  // Solid contacts use the same table as triggers, so an attack's tag works with either kind of
  // collider.
  TakeHit(other.gameObject().tag());
}

void monster::HitEndUnlessHeld(bool wind) {
  if (Held()) return;
  if (wind) {
    StartRoutine("HitEndWind", HitEndWind());
  } else {
    StartRoutine("HitEnd", HitEnd());
  }
}

void monster::TakeHit(const std::string& tag) {
  if (dead_) return;
  const HitRow* row = FindHit(tag);
  if (!row || (row->aim == Aim::meleeTarget && !starget) ||
      (row->aim == Aim::rangedTarget && !ttarget))
    return;
  if (row->ending == Ending::gate) {
    ReachGate();
    return;
  }
  const Blow blow = BlowOf(*row, A(), S());
  switch (row->ending) {
    case Ending::gate:
      break;
    case Ending::flash:
    case Ending::wind:
      Flash();
      DamageFunc(blow.damage, blow.flat, blow.aura, {row->who});
      BarUpdate();
      HitEndUnlessHeld(row->ending == Ending::wind);
      break;
    case Ending::poison:
      PoisonStart(row->who);
      ShowBar();
      DamageFunc(blow.damage, blow.flat, blow.aura, {row->who});
      BarUpdate();
      HitEndUnlessHeld(false);
      break;
    case Ending::bombFire:
      BombDeathDamage();
      FireHit(blow.damage, row->who);
      break;
    case Ending::fire:
      FireHit(blow.damage, row->who);
      break;
    case Ending::lightning:
      HitSound();
      LightDamage();
      ColorChange();
      ShowBar();
      DamageFunc(blow.damage, blow.flat, blow.aura, {row->who});
      BarUpdate();
      LightningStun();
      break;
    case Ending::frost:
      FrostHit(blow.damage, row->who);
      break;
    case Ending::lightningTouch:
      HitSound();
      ColorChange();
      LightningStun();
      break;
    case Ending::stun:
      Flash();
      StopFrost();
      StopLightStun();
      stun = true;
      StartRoutine("StunEnd", StunEnd());
      DamageFunc(blow.damage, blow.flat, blow.aura, {row->who});
      BarUpdate();
      break;
    case Ending::iceSpray:
      HitSound();
      FrostColorChange();
      ShowBar();
      if (!Held() && !forstAttack && iceSprayAttack) Restart("IceSprayEnd", IceSprayEnd());
      BarUpdate();
      break;
    case Ending::posionSpray:
      HitSound();
      PosionColorChange();
      ShowBar();
      if (posionSprayAttack) Restart("PosionSparyAttack", PosionSparyAttack());
      BarUpdate();
      break;
  }
}

void monster::FireHit(float damage, damageSource by) {
  HitSound();
  FireDamage();
  ColorChange();
  ShowBar();
  DamageFunc(damage, 0.0f, "soldier", {by});
  BarUpdate();
  if (Held()) return;
  StartRoutine("HitEnd", HitEnd());
  StartRoutine("FireHitEnd", FireHitEnd(by));
}

void monster::FrostHit(float damage, damageSource by) {
  HitSound();
  FrostDamage();
  FrostColorChange();
  ShowBar();
  DamageFunc(damage, 0.0f, "soldier", {by});
  // Frozen means the half-speed run of "FrostEnd": a held monster is not frozen by this hit,
  // or its flag would stay set with nothing left to clear it.
  if (!Held()) {
    forstAttack = true;
    Restart("FrostEnd", FrostEnd());
  }
  BarUpdate();
}

void monster::LightningStun() {
  // A stunned monster is not lightning-stunned: no "LightStun" would clear the flag again.
  if (stun) return;
  // Raised before the routine starts, so a later hit in the same frame already finds the monster
  // held.
  Lightstun = true;
  StartRoutine("LightStun", LightStun());
}

void monster::PoisonStart(damageSource by) {
  HitSound();
  PosionDamage();
  PosionColorChange();
  Restart("PosionDamageAttack", PosionDamageAttack(by));
}

// ---- The contact table ----

void monster::OnTriggerStay2D(engine::Collider2D& other) {
  ContactTick(other.gameObject().tag());
}

void monster::ContactTick(const std::string& name) {
  // Views compare their lengths first: most contacts are told every physics step.
  const std::string_view tag = name;
  if (dead_) return;
  const std::vector<std::int32_t>& petLevels = Record().petUp_Level;
  float damage = 0.0f;
  const char* source = nullptr;
  damageSource who = damageSource::petSky;
  if (tag == "LightningBall_c"sv || tag == "frostLightning"sv) {
    ColorChange();
    ShowBar();
    damage = S() * 0.1f * A();
    source = "soldier";
    who = tag == "frostLightning"sv ? damageSource::soldierArea : damageSource::soldierShot;
  } else if (tag == "fireSpray"sv && starget) {
    ColorChange();
    ShowBar();
    damage =
        LevelAt(petLevels, 6) * 2.0f * SoldierBoost("soldier7", "soldier14") * SkyPetFactor() * A();
    source = "pet";
  } else if (tag == "iceSpray"sv && starget) {
    ShowBar();
    damage = LevelAt(petLevels, 7) * SoldierBoost("soldier8", "soldier15") * SkyPetFactor() * A();
    source = "pet";
  } else if (tag == "posionSpray"sv && starget) {
    ShowBar();
    damage = LevelAt(petLevels, 8) * SoldierBoost("soldier10", "soldier17") * SkyPetFactor() * A();
    source = "pet";
  }
  // One tick per interval for the monster, whatever number of sources overlap it.
  const double now = Time().Now();
  if (source && now > nextDNum) {
    nextDNum = static_cast<float>(now) + nextDNumlate;
    DamageFunc(damage, 0.0f, source, {who});
  }
  BarUpdate();
}

}  // namespace game
