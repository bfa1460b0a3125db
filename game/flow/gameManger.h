#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/flow/stageType.h"

namespace engine {
class Button;
class SpriteRenderer;
class Toggle;
}  // namespace engine

namespace game {

class CurrentInfo;
class castle;
class skilltimer;
class timer;

// The game controller: the day counter and the running state of a day, the equipped items, the
// castle's health and the values that defenders and the economy share.
// It reaches up from its sources only: it shows the chosen pets, ends a dungeon run at the
// castle, sums the items' stats, counts achievements, unlocks milestones and tells the interface.
class gameManger : public engine::Behaviour<gameManger> {
 public:
  static inline engine::Handle<gameManger> instance;

  engine::Handle<engine::GameObject> StargetObj;
  engine::Handle<engine::GameObject> ttargetObj;
  bool targetChange = false;
  engine::Handle<engine::GameObject> thomas;
  bool gameStart = false;
  engine::Handle<engine::GameObject> coinTarget;
  engine::Handle<engine::GameObject> relictarget;
  engine::Handle<engine::GameObject> clovertarget;
  bool coinGameOver = false;
  bool gamePause = false;
  bool skillAuto = false;
  bool storeOnOff = false;
  engine::Handle<engine::GameObject> skillAutoButton[2];
  float lastDist = 0.0f;
  bool Tskill02Use = false;
  bool Tskill01Use = false;
  std::string soldierName = "null";
  engine::Handle<engine::GameObject> soldierObj;
  std::vector<float> varlanCosDamage = std::vector<float>(6, 0.0f);
  std::vector<float> thomasCosDamage = std::vector<float>(6, 0.0f);
  std::string petGroundName = "null";
  std::string petSkyName = "null";
  engine::Handle<engine::GameObject> petGroundObj;
  engine::Handle<engine::GameObject> petSkyObj;
  float petDamage = 0.0f;
  float petSkyDamage = 0.0f;
  std::string equiPetType;
  std::string equiPetSkyType;
  std::string acceName = "null";
  float acceDamage = 0.0f;
  float acceAddDamage = 0.0f;
  float castleHealth = 0.0f;
  engine::Handle<castle> _castle;
  stageType _stageType = stageType::nomal;
  // ---- Dungeon runs (gameMangerDungeon.cpp) ----
  std::array<engine::Handle<engine::GameObject>, 2> nomalBG;
  std::array<engine::Handle<engine::GameObject>, 2> duengonBG;
  engine::Handle<engine::GameObject> duengonBanner;
  engine::Handle<engine::GameObject> duengonIcon;
  engine::Handle<engine::GameObject> duengonLoading;
  engine::Handle<engine::GameObject> duengonResult;
  engine::Handle<engine::Button> duengonButton;
  double duengonGold = 0.0;
  int duengonRune = 0;
  bool duengonAds = false;
  engine::Handle<engine::GameObject> goldAni;
  engine::Handle<engine::GameObject> runeAni;
  std::vector<engine::Handle<engine::SpriteRenderer>> skyOrigin;
  engine::Handle<engine::GameObject> resultText;
  engine::Handle<engine::GameObject> resultNote;
  engine::Handle<engine::GameObject> clover;
  float myTimer = 90.0f;
  engine::Handle<game::timer> timer;  // the stage clock
  int Day = 1;
  engine::Handle<engine::GameObject> dayObj;
  engine::Handle<CurrentInfo> saveInfo;
  bool dayReceive = false;
  // ---- Buffs and boxes (gameMangerBuffs.cpp) ----
  std::array<engine::Handle<game::skilltimer>, 8> skilltimer;
  engine::Handle<engine::GameObject> adsBanner;
  int adsNum = 0;
  engine::Handle<engine::Toggle> toggleNow;

  // Runs before every other part's start-up: their handlers come after the controller's.
  int ExecutionOrder() const override { return -100; }
  void Awake() override;
  void Start() override;
  void Update() override;

  void SoldierOnOff(const std::string& name);
  void PetOnOff(const std::string& name);
  void AcceOnOff(const std::string& name);
  void VarlanCostumeCheck();
  // Takes the equipped accessory's castle bonus and the equipped pets' strength from their
  // stats and the save record: at start-up, on every equip and after their level-ups. The item
  // cards only show them.
  void EquipStatCheck();
  void CastleHealth();
  void StageReward();
  void GameStart(const std::string& meassage);
  void StageClear(const std::string& meassage);
  // The gold the coins of `day`'s kills pay, each at the rate of the day of its kill, whether it
  // has reached the counter yet or not; 0 for a day other than the last one that paid. A game
  // start begins the count again. The day-clear notice shows it.
  double DayGold(int day) const { return day == dayGoldDay_ ? dayGold_ : 0.0; }
  // Counts a coin of a kill on the current day.
  void KillGold(double gold);
  void StoreOn() { storeOnOff = true; }
  void StoreOff() { storeOnOff = false; }

  // ---- Buffs and boxes: the handlers of the eight toggles, the grant and its panel ----
  void GoldBuff(engine::Toggle& t) { BuffToggle(0, t); }
  void AttackBuff(engine::Toggle& t) { BuffToggle(1, t); }
  void RuneBuff(engine::Toggle& t) { BuffToggle(2, t); }
  void SkillAuto(engine::Toggle& t);
  void SoldierBuff(engine::Toggle& t) { BoxToggle(4, t); }
  void PetBuff(engine::Toggle& t) { BoxToggle(5, t); }
  void AcceBuff(engine::Toggle& t) { BoxToggle(6, t); }
  void JamBuff(engine::Toggle& t) { BoxToggle(7, t); }
  void AdsBannerView();
  void AdsBannerOff();
  void AdsAchieve(int num);
  void AutoSkillStart();
  // Binds each timer's toggle to the handler of its index, and hands the toggles to the
  // interface controller's start-up when its scene names none.
  void BindBuffToggles();

  // ---- Dungeon runs ----
  void DuenGonStart(int num);
  void DuenGonOff();
  void CloverCheck();
  void DuengonSet();
  // A run's tallies. Pickups landing after the result opened still count, in its text and, once
  // doubled, in the doubling.
  void DuengonGoldAdd(double num);
  void DuengonRuneAdd(int num);
  void BgOrigin();
  // The run's result line, 1 s after a clear or a fall.
  void StartDeungonResult() { StartRoutine("DeungonResult", DeungonResult()); }
  void ShowClover();
  // The runes a rune run cleared on this day adds: ceil(Day x 0.05) in single precision.
  static int RuneDayBonus(int day);

  // The text of the day banner for the current day and language.
  std::string DayBannerText() const;

 private:
  engine::Routine DayOff();
  engine::Routine DayNext(bool check);

  void BindBuffToggle(int index, engine::Toggle& t);
  void BuffToggle(int i, engine::Toggle& t);
  void BoxToggle(int i, engine::Toggle& t);
  // What buffs and boxes share: off ends the grant, on asks for the video unless it runs.
  using AskForVideo = void (gameManger::*)(int i, engine::Toggle& t);
  void GrantToggle(int i, engine::Toggle& t, AskForVideo ask);
  void OpenAdsBanner(int i, engine::Toggle& t);
  void ShowBoxVideo(int i, engine::Toggle& t);
  double TimerTime(int i) const;
  void GiveBox(int i);
  void DoubleReward();
  void CloverRefill();
  engine::Routine _AdsBannerView();
  engine::Routine DuenGonChange();
  engine::Routine _DuenGonOff();
  engine::Routine DeungonResult();
  engine::Routine _AdsDuenGonOff();
  engine::Routine CoinCount(double from);
  engine::Routine RuneCount(float from);
  // The result panel's line: what the run paid so far.
  void ShowDuengonResult();
  bool duengonResultShown_ = false;
  bool duengonDoubled_ = false;
  double dayGold_ = 0.0;
  int dayGoldDay_ = 0;
};

}  // namespace game
