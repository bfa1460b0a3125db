#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Alignment.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace game {

class Achieve;
class CurrentInfo;
struct SaveData;

// The interface and economy controller: the wallet (gold, jewels, runes and clovers) with its
// counters, the three message bubbles, the level-ups, the game-over and replay panel, the story
// hints and the panel layers that decide what the back key does. Every change of the wallet is
// written straight through to the save record.
// Rooms below the economy call it from their sources (battles, equipment, the codex and the
// language redraw what it shows); it reaches up to the services only to report the best day.
class uiManger : public engine::Behaviour<uiManger> {
 public:
  static inline engine::Handle<uiManger> instance;

  // A level-up's answer to its panel: the new level and the new price, as decimal texts.
  using LevelPrice = std::pair<std::string, std::string>;

  // ---- Wallet ----
  double totalCoin = 0.0;
  engine::Handle<engine::GameObject> Totalcoin;
  int coinDrop = 1;  // base gold of one coin per day; a scene setting
  int totaljj = 0;
  engine::Handle<engine::GameObject> Totaljj;
  int totaljr = 0;
  engine::Handle<engine::GameObject> Totaljr;
  engine::Handle<engine::GameObject> clover;  // the clover counter, "n / 50"
  engine::Handle<engine::GameObject> thomasText;
  engine::Handle<engine::GameObject> varlanText;
  engine::Handle<engine::GameObject> storeText;
  // Where the archer's word on a draw shows while its results are open: clear of the cards.
  engine::Handle<engine::GameObject> drawText;
  engine::Handle<CurrentInfo> saveInfo;
  // Where the pickups fly; handed to the game controller when it has none of its own.
  engine::Handle<engine::GameObject> coinTarget;
  engine::Handle<engine::GameObject> relictarget;
  engine::Handle<engine::GameObject> clovertarget;

  // ---- Upgrades ----
  int CostNum = 50;  // price step per level; a scene setting
  // Price display and max display of the capped upgrades 3, 4 and 6, in that order.
  std::array<engine::Handle<engine::GameObject>, 3> coinHide;
  std::array<engine::Handle<engine::GameObject>, 3> maxLev;

  // ---- Draws, merging and the quest ----
  int soldierSpawnCount = 1;                          // cards in the current draw: 1 or 11
  bool soldierBuying = false;                         // a draw is being revealed
  engine::Handle<engine::GameObject> soldierSpannel;  // result panels of the three pools
  engine::Handle<engine::GameObject> petStorePannel;
  engine::Handle<engine::GameObject> acceSpannel;
  engine::Handle<engine::GameObject> solPetSpawnPannel;  // the backdrop behind them
  engine::Handle<engine::GameObject> soldierDatas;       // inventory lists
  engine::Handle<engine::GameObject> petGroundData;
  engine::Handle<engine::GameObject> petSkyData;
  engine::Handle<engine::GameObject> acceDatas;
  engine::Handle<engine::GameObject> soldierBack;  // detail pages, one child per kind
  engine::Handle<engine::GameObject> petPannel;
  engine::Handle<engine::GameObject> acceBack;
  engine::Handle<Achieve> achieve;
  // The cards of the last draw, for the state dump: pool (0 soldier, 1 pet, 2 accessory),
  // kind and pet type (0 ground, 1 sky).
  struct DrawnCard {
    int pool = 0;
    int kind = 0;
    int type = 0;
  };
  std::vector<DrawnCard> lastDraw;

  // ---- Game over, replay and panels ----
  engine::Handle<engine::GameObject> gameOver;
  // [0] auto replay is running, [1] restart at the saved day, [2] go back two days.
  std::array<engine::Handle<engine::GameObject>, 3> replayButton;
  engine::Handle<engine::GameObject> key;  // lock over the go-back-two-days choice
  engine::Handle<engine::GameObject> storyText;
  engine::Handle<engine::GameObject> tutoFinger;
  std::array<engine::Handle<engine::GameObject>, 2> tutoObj;
  engine::Handle<engine::Toggle> autoAttack;
  engine::Handle<engine::Toggle> autoReplay;
  std::vector<engine::Handle<engine::Toggle>> buffToggle;
  engine::Handle<engine::GameObject> exitBanner;
  // The panels whose open state the state dump reports.
  std::vector<engine::Handle<engine::GameObject>> panels;
  bool exitOnOff = false;

  // ---- Codex and daily calendar ----
  engine::Handle<engine::GameObject> monsterCodexAll;  // child n: an entry (found by number)
  engine::Handle<engine::GameObject> codexRedCheck;
  // [0] the calendar's entry button, [1] its marker for a claimable slot.
  std::array<engine::Handle<engine::GameObject>, 2> dailyObj;
  bool pannelOnflag = false;
  bool pannelOnflag01 = false;
  bool pannelOnflag02 = false;

  // After the game controller, whose record and day it reads; before the panels' close
  // buttons, so that one back press is seen by both with the panel flags of the same moment.
  int ExecutionOrder() const override { return -50; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  SaveData& record() const;

  // ---- Wallet and messages ----
  void CoinGet(const std::string& meassage);
  // Pays one coin of `gold`, the amount fixed when its monster was killed.
  void CoinPay(double gold);
  // The gold one coin pays now, in single precision as the game has always computed it.
  float CoinAmount() const;
  void CoinSave();
  void ReportCoin(double amount);
  void JamAdd(int cost);
  void JamBuy(int num);
  // Writes `jewels` on the jewel counter without touching the wallet: a reward's count-up.
  void ShowJewels(int jewels) { ShowCounter(Totaljj.get(), jewels); }
  void RelicBuy(int num);
  void DuengonCoinAdd();
  void GameSave();
  void ThomasTextChange(const std::string& player, const std::string& key);
  void StoreTextChange(const std::string& key);
  // The archer's word on a draw, in the results' own bubble (his own one when there is none).
  void DrawTextChange(const std::string& key);
  void DailyColse();
  void DailyObjCheck();

  // ---- Upgrades ----
  LevelPrice _Upgrade(int num, engine::Vec2 pos);
  LevelPrice SoldierUpgrade(int num, engine::Vec2 pos);
  LevelPrice PetGUpgrade(int num, engine::Vec2 pos, int cost);
  LevelPrice PetSUpgrade(int num, engine::Vec2 pos, int cost);
  LevelPrice AcceUpgrade(int num, engine::Vec2 pos, int cost);
  LevelPrice RelicUpgrade(int num, engine::Vec2 pos);
  void maxLevCheck(int num);
  void LevelUp(const std::string& meassage, engine::Vec2 pos);
  void UpgradeReward(int num);

  // ---- Draws, merging and costumes ----
  void SoldierRandom1(int cost);
  void PetRandom1(int cost);
  void AcceRandom1(int cost);
  void SoldierRandom11(int cost);
  void PetRandom11(int cost);
  void AcceRandom11(int cost);
  void SoldierRandomBuy(int _cost, int snum);
  void PetRandomBuy(int _cost, int pnum);
  void AcceRandomBuy(int _cost, int anum);
  void SolPetAchieve(int num);
  void SolPetPannleOff();
  void SoldierPlus(int num);
  void VarlanCostumeBuy(int _cost, int snum);
  void ThomasCostumeBuy(int _cost, int snum);
  void SoldierBackOnOff(const std::string& name);
  void PetBackOnOff(const std::string& name);
  void AcceBackOnOff(const std::string& name);

  // ---- Game over and replay ----
  void GameStart(const std::string& meassage);
  void StoryOnOff(const std::string& meassage);
  void GameOver(const std::string& meassage);
  void AutoReplayStart();
  void AutoReplay(bool t);
  void LastRestart();
  void Day2Restart();
  void AutoToggle();

  // ---- Panel layers, tabs and the exit banner ----
  // Opening a panel sets its layer's flag. Closing one clears the flag only when nothing of that
  // layer is left on the screen (the quest box beside the shop, a draw's result after a box);
  // `closing` is the panel on its way out, which may still count as shown.
  void PannelONFlag() { PannelONFlag(0); }
  void PannelOFFFlag() { PannelOFFFlag(0); }
  void PannelONFlag01() { PannelONFlag(1); }
  void PannelOFFFlag01() { PannelOFFFlag(1); }
  void PannelONFlag02() { PannelONFlag(2); }
  void PannelOFFFlag02() { PannelOFFFlag(2); }
  void PannelONFlag(int layer);
  void PannelOFFFlag(int layer, const engine::GameObject* closing = nullptr);
  // All three flags read again from what the screen shows.
  void PannelFlagsFromScreen();
  // The top-most panel layer open when this frame's back press arrived, or -1 (no press, or no
  // layer open): the close button of that layer answers it.
  int BackLayer() const { return backLayer_; }
  void SolTPannelOn(engine::GameObject& pannel);
  void SolTPannelOff(engine::GameObject& pannel);
  void ExitBannerOff();
  void ExitGame();

  // ---- Red arrows on the item cards, and the cloud-save tip ----
  // The toggle forms act when their tab is switched on; the B forms always.
  void SoldierArrowCheck(bool t);
  void SoldierArrowCheckB();
  void PetGArrowCheck(bool t);
  void PetGArrowCheckB();
  void AccArrowCheck(bool t);
  void AccArrowCheckB();
  void StoreNotice();

 private:
  int backLayer_ = -1;

  bool& PannelFlag(int layer);

  void ShowCounter(engine::GameObject* counter, double value);
  // Pays `price` in gold by the spending rule; false (and nothing changes) when short.
  bool PayGold(int price);
  // Pays `price` in jewels by the same rule; false when short.
  bool PayJewels(int price);
  enum class DrawPool { soldier = 0, pet = 1, acce = 2 };
  engine::GameObject* ResultPanel(DrawPool pool) const;
  void RandomOne(DrawPool pool, int cost);
  void RandomEleven(DrawPool pool, int cost);
  void StartDraw(DrawPool pool, engine::Alignment grid);
  void ShowResults(DrawPool pool);
  void CostumeBuy(std::vector<bool>& owned, int _cost, int snum, bool knight);
  // The shared tail of the pet and accessory level-ups.
  bool MergeLevel(std::vector<int>& held, std::vector<int>& needed, std::vector<int>& level,
                  int num, int cost);
  void ShowMax(int num);
  void ShowKey();
  void PlayLevelEffect(engine::Vec2 pos);

  engine::Routine LevelUpText(int num);
  engine::Routine GameOverFalse();
  engine::Routine StoryTextOff();
  engine::Routine _StoryTextOff(std::string storyKey);
  engine::Routine _GameOver();
  engine::Routine _DeungonResult();
  engine::Routine AuotOn();
};

}  // namespace game
