/*
 * Releases a day's monsters on a repeating tick and creates the effects, damage numbers and drops
 * of the battle. A start or clear event leads through RestartDay and the wait in StageNext to
 * BeginReleases, whose ticks call MonsterSpawn, GetSpawan and ChooseTemplate in turn. Everything
 * that is not a monster goes through effectGetSpawan, which gives null when the effect cap is
 * full, so its callers must cope with getting nothing. Monsters and effects sit in two separate
 * capped lists of handles, pruned when something new is asked for or removed. The flags gameStart
 * and coinGameOver on the game controller decide whether ticks release and whether kills pay.
 */
#include "game/monsters/spawnManger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/common/Saturate.h"
#include "game/common/Widgets.h"
#include "game/economy/uiManger.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/timer.h"
#include "game/monsters/coinGet.h"
#include "game/monsters/damageText.h"
#include "game/monsters/effectDel.h"
#include "game/monsters/monster.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

bool Alive(const engine::Handle<engine::GameObject>& h) {
  return static_cast<bool>(h);
}

// Marks that follow the monster they sit on and go with it.
bool AttachesToMonster(const std::string& skillName) {
  // Other marks, such as "damageFire" and "damageLightning", stay where they were placed even
  // though their callers pass the monster too.
  return skillName == "pet_00_skill" || skillName == "damageFrost" ||
         skillName == "damagePosionLoop" || skillName == "pet_sp_skill" ||
         skillName == "pet_eg_skill";
}

}  // namespace

void spawnManger::Awake() {
  // The first spawner keeps the role; a later one destroys its own object and must return before
  // it overwrites the instance.
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
}

void spawnManger::Start() {
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.stageClear.Add(this, [this](const std::string& m) { StageClear(m); });
  hub.gameOver.Add(this, [this](const std::string& m) { GameOver(m); });
  spawnOff = false;
}

// Counts live handles rather than taking the list's size, since entries of destroyed monsters stay
// in the list until the next prune.
std::size_t spawnManger::LiveMonsters() const {
  return static_cast<std::size_t>(std::count_if(spawnObjList.begin(), spawnObjList.end(), Alive));
}

std::size_t spawnManger::LiveEffects() const {
  return static_cast<std::size_t>(std::count_if(effectObjList.begin(), effectObjList.end(), Alive));
}

// ---- Day start and release ticks ----

void spawnManger::GameStart(const std::string&) {
  RestartDay();
}

void spawnManger::StageClear(const std::string&) {
  // Clearing a gold or rune stage begins no new day here.
  if (gameManger::instance->_stageType != stageType::nomal) return;
  RestartDay();
}

// A wait still pending from an earlier start (two starts in one frame) is dropped, or both would
// begin releasing and the day would get two ticks.
void spawnManger::RestartDay() {
  CancelInvoke("MonsterSpawn");
  StopRoutine("StageNext");
  StartRoutine("StageNext", StageNext(1.5f));
}

void spawnManger::GameOver(const std::string&) {
  gameManger& gm = *gameManger::instance;
  // Stays set until the wait of the next StageNext is over, so MonsterDead pays nothing for kills
  // made in between.
  gm.coinGameOver = true;
  CancelInvoke("MonsterSpawn");
  gm.gameStart = false;
}

engine::Routine spawnManger::StageNext(float time) {
  // The sorting offsets of a new day's monsters start over from the first tick.
  growCount = 0;
  gameManger::instance->gameStart = false;
  co_await engine::WaitSeconds{time};
  gameManger::instance->coinGameOver = false;
  BeginReleases();
}

void spawnManger::BeginReleases() {
  gameManger::instance->gameStart = true;
  // Drawn once, before the first tick, so every release of a day beyond the table comes from the
  // same row.
  ChooseRandonMobN();
  InvokeRepeating("MonsterSpawn", spawnTime, spawnTime, [this] { MonsterSpawn(); });
}

// Draws a row number counted from 1, which ChooseTemplate uses only for days beyond the table. A
// boss day that needs no draw, or a table too short to hold a boss row, leaves the earlier number
// in place.
void spawnManger::ChooseRandonMobN() {
  const int rows = static_cast<int>(_levelitems.levelItems.size());
  if (rows == 0) return;
  const int day = gameManger::instance->Day;
  auto draw = [&] { return Rand().Range(1, rows + 1); };
  if (day % 5 != 0) {
    RandonMobN = draw();
    return;
  }
  if (day <= rows) return;
  // A boss day beyond the table takes a boss row; rows 5, 10, 15, ... end with their boss.
  if (rows < 5) return;
  // Draws again until a multiple of five comes up: with 12 rows that is 5 or 10. The check for at
  // least five rows is what guarantees that the loop can end.
  do {
    RandonMobN = draw();
  } while (RandonMobN % 5 != 0);
}

void spawnManger::MonsterSpawn() {
  if (!gameManger::instance->gameStart || spawnOff) return;
  // Counts ticks, not monsters: a tick that releases nothing because the cap is full still moves
  // the sorting offset on.
  growCount += 1;
  engine::GameObject* next = GetSpawan();
  if (!next) return;
  // Moved before it is switched on, so whatever runs on activation already finds it at the
  // spawner.
  next->transform().SetPosition(transform().Position());
  next->SetActive(true);
}

const engine::GameObject* spawnManger::ChooseTemplate() {
  const gameManger& gm = *gameManger::instance;
  const auto& rows = _levelitems.levelItems;
  if (rows.empty()) return nullptr;
  std::size_t row = 0;
  bool bossRules = false;
  if (gm._stageType == stageType::gold) {
    row = level::kGoldDungeonRow;
  } else if (gm._stageType == stageType::rune) {
    row = level::kRuneDungeonRow;
  } else {
    const int day = gm.Day;
    const int n = static_cast<int>(rows.size());
    // With 10 rows, day 7 reads index 6, while day 12 reads the row drawn for that day. A day of 0
    // would wrap to a huge index, which the size check below turns into no release.
    row = static_cast<std::size_t>(day <= n ? day - 1 : RandonMobN - 1);
    bossRules = day % 5 == 0;
  }
  if (row >= rows.size()) return nullptr;
  const auto& list = rows[row].monsterList;
  const int length = static_cast<int>(list.size());
  if (length == 0) return nullptr;
  int entry = 0;
  const int clock = _timer ? _timer->_myTimer : 0;
  // On a boss day the last entry is held back until the clock runs down. With four entries, a
  // clock of 40 draws from 0 to 2, exactly 35 draws from 0 to 3, and anything lower gives 3 each
  // time. Without a timer the clock counts as 0, so the last entry is chosen.
  if (!bossRules || clock == 35) {
    entry = Rand().Range(0, length);
  } else if (clock >= 36) {
    entry = Rand().Range(0, length - 1);
  } else {
    entry = length - 1;
  }
  return world().FindTemplate(list[static_cast<std::size_t>(entry)]);
}

engine::GameObject* spawnManger::GetSpawan() {
  // A switched-off monster is reused first, even at the cap; it keeps its kind and its sorting
  // order, since no template is chosen for it.
  for (const auto& m : spawnObjList) {
    if (m && !m->activeSelf()) return m.get();
  }
  // Destroyed monsters must leave the list before the size check, or they would use up the cap.
  std::erase_if(spawnObjList, [](const auto& m) { return !m; });
  if (!willGrow || spawnObjList.size() >= kMaxMonsters) return nullptr;
  const engine::GameObject* original = ChooseTemplate();
  if (!original) return nullptr;
  engine::GameObject& copy = world().Instantiate(*original);
  SpriteSorting(copy, growCount);
  spawnObjList.emplace_back(&copy);
  return &copy;
}

// Every part gets the same offset, so the parts keep their order among themselves while later
// monsters shift further: the third tick adds 30.
void spawnManger::SpriteSorting(engine::GameObject& obj, int count) {
  if (monster* m = obj.GetComponent<monster>()) {
    for (auto& part : m->parts)
      widgets::AddSortingOrder(part.get(), 10 * count);
  }
}

void spawnManger::GetDeadMonster(engine::GameObject& deadMon) {
  std::erase_if(spawnObjList, [&](const auto& m) { return !m || m.get() == &deadMon; });
  world().Destroy(deadMon);
}

// ---- Effects ----

engine::GameObject* spawnManger::effectGetSpawan(const std::string&, int num) {
  // Pruned first so that finished effects free their room under the cap. Effects are not reused as
  // monsters are: each call makes a new copy, and `num` alone picks the prefab.
  std::erase_if(effectObjList, [](const auto& e) { return !e; });
  if (!effectGrow || effectObjList.size() >= kMaxEffects) return nullptr;
  if (num < 0 || num >= static_cast<int>(kEffectCount)) return nullptr;
  const engine::GameObject* original = effectPrefabs[static_cast<std::size_t>(num)].get();
  if (!original) return nullptr;
  engine::GameObject& copy = world().Instantiate(*original);
  effectObjList.emplace_back(&copy);
  return &copy;
}

// Also how monster::StunEnd removes its previous star before it places the next.
void spawnManger::GetDeadEffect(engine::GameObject& deadEffect) {
  std::erase_if(effectObjList, [&](const auto& e) { return !e || e.get() == &deadEffect; });
  world().Destroy(deadEffect);
}

void spawnManger::SkillOneffect(const std::string& skillName, int num, float x, float y,
                                engine::GameObject* pareant) {
  engine::GameObject* effect = effectGetSpawan(skillName, num);
  if (!effect) return;
  effect->transform().SetPosition({x, y});
  if (pareant && AttachesToMonster(skillName)) {
    // A monster without an "enemyUI" child still gets the mark, only unattached.
    if (engine::GameObject* ui = pareant->Find("enemyUI")) effect->SetParent(ui);
  }
  effect->SetActive(true);
}

engine::GameObject* spawnManger::SkillOneffect(float x, float y) {
  engine::GameObject* star = effectGetSpawan("", 5);
  if (!star) return nullptr;
  star->transform().SetPosition({x, y});
  star->SetActive(true);
  if (auto* life = star->GetComponent<effectDel>()) {
    const int level4 = gameManger::instance->saveInfo->data.level[4];
    // The same formula as the hold in monster::StunEnd, so the two must change together: level 50
    // gives 1.1 seconds.
    life->coolTime = 1.0f + static_cast<float>(level4) * 0.002f;
  }
  return star;
}

void spawnManger::DamageEffect(const std::string& skillName, int num, float x, float y,
                               float damage, bool cri) {
  engine::GameObject* number = effectGetSpawan(skillName, num);
  if (!number) return;
  engine::GameObject* text = number;
  // The text may sit on another object than the number's root: text and colour go to that one,
  // position and scale to the root.
  if (auto* d = number->GetComponent<damageText>(); d && d->damagetext) text = d->damagetext.get();
  widgets::SetText(text, std::to_string(SaturatedWhole(std::trunc(damage))));
  number->transform().SetPosition({x, y});
  // The flag alone sets the critical look; monster::DamageNumCri passes the name "cri" for
  // ordinary hits as well.
  if (cri) {
    number->transform().SetLocalScale({1.75f, 1.75f});
    widgets::SetTextColor(text, {1, 0, 0, 1});
  }
  number->SetActive(true);
}

void spawnManger::SoldierAttackMon(const std::string& meassage, int num, float x, float y) {
  engine::GameObject* effect = effectGetSpawan(meassage, num);
  if (!effect) return;
  effect->transform().SetPosition({x, y});
  effect->SetActive(true);
}

void spawnManger::ThomasAttackMon(const std::string& meassage, float x, float y) {
  engine::GameObject* arrow = effectGetSpawan(meassage, 0);
  if (!arrow) return;
  // All of these arrows share prefab 0. The tag selects the row of the monster's hit table, and so
  // the damage and who may be hit, and it must be set before the arrow is switched on. Any other
  // message keeps the prefab's own sprite, tag and scale.
  if (meassage == "tskill01") {
    widgets::SetSprite(arrow, thomasSkill01);
    arrow->SetTag("tskill01");
    arrow->transform().SetLocalScale({1.75f, 1.75f});
  } else if (meassage == "tskill02") {
    widgets::SetSprite(arrow, thomasSkill02);
    arrow->SetTag("tskill02");
    arrow->transform().SetLocalScale({1.5f, 1.5f});
  }
  arrow->transform().SetPosition({x, y});
  arrow->SetActive(true);
}

void spawnManger::MonsterAttackCastle(const std::string& meassage, float x, float y,
                                      float monsterDamage) {
  int num = -1;
  if (meassage == "MonsterLightning") num = 12;
  if (meassage == "monsterDarkBall") num = 13;
  if (meassage == "PosionMissile") num = 15;
  // An unknown message creates nothing.
  if (num < 0) return;
  engine::GameObject* effect = effectGetSpawan(meassage, num);
  if (!effect) return;
  effect->transform().SetPosition({x, y});
  if (auto* life = effect->GetComponent<effectDel>()) life->monsterDamage = monsterDamage;
  effect->SetActive(true);
}

// False means that no effect could be made; PlacePickup then pays directly, while the death effect
// is simply left out.
bool spawnManger::PlaceDrop(int num, float x, float y, int reportDay) {
  engine::GameObject* drop = effectGetSpawan("", num);
  if (!drop) return false;
  if (coinGet* pickup = drop->GetComponentInChildren<coinGet>()) pickup->reportDay = reportDay;
  drop->transform().SetPosition({x, y});
  drop->SetActive(true);
  return true;
}

// A pickup the effect cap has no room for is paid at once: what a kill pays must not depend on
// how much else is on the screen.
void spawnManger::PlacePickup(int num, float x, float y, const char* kind, int reportDay) {
  if (PlaceDrop(num, x, y, reportDay)) return;
  // Lives to the end of the function, so the payment below happens while the day of the kill is
  // set.
  const dayRecorder::PayingFor day(reportDay);
  eventManger::instance->CoinGet(kind);
}

void spawnManger::PlaceCoin(float x, float y, double gold, int reportDay) {
  // Reported before the coin is tried, so the kill's gold is counted once whether a coin drops or
  // the amount is paid at once.
  gameManger::instance->KillGold(gold);
  engine::GameObject* coin = effectGetSpawan("", kCoinEffect);
  if (!coin) {
    const dayRecorder::PayingFor day(reportDay);
    if (uiManger::instance) uiManger::instance->CoinPay(gold);
    return;
  }
  // The coin pays the rate of the day of the kill, whenever it lands.
  if (auto* get = coin->GetComponentInChildren<coinGet>(true)) {
    get->gold = gold;
    get->reportDay = reportDay;
  }
  coin->transform().SetPosition({x, y});
  coin->SetActive(true);
}

void spawnManger::MonsterDead(float x, float y, bool boss, int reportDay) {
  constexpr int kDeath = 1, kRune = 36, kClover = 37;
  const gameManger& gm = *gameManger::instance;
  // A lost day pays nothing for the kills that follow it.
  if (gm.coinGameOver) {
    PlaceDrop(kDeath, x, y);
    return;
  }
  // One roll decides every drop of the kill.
  const float roll = Rand().Range(0.0f, 100.0f);
  const SaveData& record = gm.saveInfo->data;
  const double gold =
      uiManger::instance ? static_cast<double>(uiManger::instance->CoinAmount()) : 0.0;
  if (gm._stageType == stageType::gold) {
    // Each of the two coins carries the full amount, so a kill in the gold stage pays double.
    PlaceCoin(x - 0.2f, y, gold, reportDay);
    PlaceCoin(x, y, gold, reportDay);
  }
  // A record whose list is too short counts as not having the buff.
  const bool dropBuff = record.buffToggle.size() > 2 && record.buffToggle[2];
  const float f = dropBuff ? 1.2f : 1.0f;
  if (gm._stageType == stageType::nomal) {
    PlaceCoin(x, y, gold, reportDay);
    const bool bossDay = gm.Day % 5 == 0;
    // A boss is certain to drop the rune on a boss day and otherwise does so on a roll below 30,
    // or 36 with the buff; other monsters need a roll below 5, or 6 with it.
    const bool rune = boss ? (bossDay || roll < 30.0f * f) : roll < 5.0f * f;
    if (rune) PlacePickup(kRune, x + 0.2f, y, "relic", reportDay);
    // The roll is shared, so a clover always comes together with a rune: anything below 0.8 is
    // below the rune limits too. The buff does not raise this chance.
    if (roll < 0.8f && record.Js() <= 49) PlacePickup(kClover, x - 0.4f, y, "clover", reportDay);
  }
  if (gm._stageType == stageType::rune) PlacePickup(kRune, x, y, "relic", reportDay);
  // Placed last, so that coins and pickups get the remaining room under the effect cap first.
  PlaceDrop(kDeath, x, y);
}

}  // namespace game
