#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/flow/stageType.h"

namespace game {

class CurrentInfo;
class castle;
class timer;

// The game controller: the day counter and the running state of a day, the equipped items, the
// castle's health and the values that defenders and the economy share.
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
  float myTimer = 90.0f;
  engine::Handle<game::timer> timer;  // the stage clock
  int Day = 1;
  engine::Handle<engine::GameObject> dayObj;
  engine::Handle<CurrentInfo> saveInfo;

  // Runs before every other part's start-up: their handlers come after the controller's.
  int ExecutionOrder() const override { return -100; }
  void Awake() override;
  void Start() override;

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
  void StoreOn() { storeOnOff = true; }
  void StoreOff() { storeOnOff = false; }

  // The text of the day banner for the current day and language.
  std::string DayBannerText() const;

 private:
  engine::Routine DayOff();
  engine::Routine DayNext(bool check);
};

}  // namespace game
