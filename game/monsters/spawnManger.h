#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/flow/level.h"

namespace game {

class timer;

// Releases the day's monsters and creates every short-lived object of the battle from the effect
// catalogue, within two caps: 50 live monsters and 60 live effects.
class spawnManger : public engine::Behaviour<spawnManger> {
 public:
  static constexpr std::size_t kMaxMonsters = 50;
  static constexpr std::size_t kMaxEffects = 60;
  static constexpr std::size_t kEffectCount = 38;

  static inline engine::Handle<spawnManger> instance;

  bool willGrow = true;
  int growCount = 0;
  float spawnTime = 1.0f;
  bool spawnOff = false;
  std::vector<engine::Handle<engine::GameObject>> spawnObjList;
  std::array<engine::Handle<engine::GameObject>, kEffectCount> effectPrefabs;
  bool effectGrow = true;
  std::vector<engine::Handle<engine::GameObject>> effectObjList;
  std::string thomasSkill01;  // sprite of the archer's first skill arrow
  std::string thomasSkill02;
  level _levelitems;
  engine::Handle<timer> _timer;
  int RandonMobN = 0;

  void Awake() override;
  void Start() override;

  engine::GameObject* effectGetSpawan(const std::string& name, int num);
  void SkillOneffect(const std::string& skillName, int num, float x, float y,
                     engine::GameObject* pareant);
  engine::GameObject* SkillOneffect(float x, float y);
  void DamageEffect(const std::string& skillName, int num, float x, float y, float damage,
                    bool cri);
  void SoldierAttackMon(const std::string& meassage, int num, float x, float y);
  void ThomasAttackMon(const std::string& meassage, float x, float y);
  void MonsterAttackCastle(const std::string& meassage, float x, float y, float monsterDamage);
  // The drops of a kill; they pay for the day `reportDay` whenever they arrive.
  void MonsterDead(float x, float y, bool boss, int reportDay = 0);
  void GetDeadMonster(engine::GameObject& deadMon);
  void GetDeadEffect(engine::GameObject& deadEffect);

  void GameStart(const std::string& meassage);
  void StageClear(const std::string& meassage);
  void GameOver(const std::string& meassage);

  void MonsterSpawn();
  engine::GameObject* GetSpawan();
  void SpriteSorting(engine::GameObject& obj, int count);

  // Live monsters and effects, for the state dump and the caps.
  std::size_t LiveMonsters() const;
  std::size_t LiveEffects() const;

 private:
  // Ends the running day's releases and waits 1.5 s before the next begin ("StageNext").
  void RestartDay();
  engine::Routine StageNext(float time);
  // Places effect `num` at (x, y); false when the effect cap refuses it.
  bool PlaceDrop(int num, float x, float y, int reportDay = 0);
  // Places a rune or clover pickup, or pays it (coin event `kind`) when the cap refuses it;
  // `reportDay` is the day of the kill, for the day's report.
  void PlacePickup(int num, float x, float y, const char* kind, int reportDay);
  // Places a coin worth `gold`, or pays it when the cap refuses it; either way the day's gold
  // counts it.
  void PlaceCoin(float x, float y, double gold, int reportDay);
  static constexpr int kCoinEffect = 2;
  void BeginReleases();
  void ChooseRandonMobN();
  // The template to release next, by stage type, day and clock; nullptr when the row is empty.
  const engine::GameObject* ChooseTemplate();
};

}  // namespace game
