/*
 * Keeps the player's wallet in step with its counters and the save record, and saves the game when
 * the application pauses or quits. Start copies the saved amounts into the running totals and
 * subscribes to the game's events. A coin event then goes through CoinAmount to CoinPay, which
 * reports the gold, adds it and has CoinSave write counter and record. Methods that change the
 * wallet must keep total and record together, since later sums start from one or the other.
 */
#include "game/economy/uiManger.h"

#include <cmath>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "game/common/Saturate.h"
#include "game/common/Widgets.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/localization/TextBubble.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/gpgManger.h"

namespace game {

// The first controller to wake stays the shared instance; a later one destroys its own object and
// leaves the handle alone.
void uiManger::Awake() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
}

// Needs saveInfo to be set, which Start sees to when the scene has not done so.
SaveData& uiManger::record() const {
  return saveInfo->data;
}

// The event hub and the game controller must both exist by now, as their handles are dereferenced
// unchecked. The save holder is found first because everything read from the record below depends
// on it.
void uiManger::Start() {
  if (!saveInfo) saveInfo = world().FindObjectOfType<CurrentInfo>();
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.stageClear.Add(this, [this](const std::string& m) { StoryOnOff(m); });
  hub.gameOver.Add(this, [this](const std::string& m) { GameOver(m); });
  hub.coinGet.Add(this, [this](const std::string& m) { CoinGet(m); });
  hub.levelUp.Add(this, [this](const std::string& m, engine::Vec2 pos) { LevelUp(m, pos); });
  hub.thomastextChange.Add(this, [this](const std::string& player, const std::string& k) {
    ThomasTextChange(player, k);
  });

  gameManger& gm = *gameManger::instance;
  // The counters belong to this interface; the controller learns where the pickups fly.
  if (!gm.coinTarget) gm.coinTarget = coinTarget;
  // A target the game controller already has is kept; only empty ones are filled from here.
  if (!gm.relictarget) gm.relictarget = relictarget;
  if (!gm.clovertarget) gm.clovertarget = clovertarget;

  SaveData& data = record();
  totalCoin = data.Jc();
  totaljj = data.Jj();
  totaljr = data.Jr();
  ShowCounter(Totalcoin.get(), totalCoin);
  ShowCounter(Totaljj.get(), totaljj);
  ShowCounter(Totaljr.get(), totaljr);
  widgets::SetText(clover.get(), std::to_string(data.Js()) + " / 50");
  gm.Day = data.Day();
  // Goes through every saved upgrade level, so capped upgrades show the right display from the
  // start.
  for (std::size_t i = 0; i < data.level.size(); ++i)
    maxLevCheck(static_cast<int>(i));
  AutoToggle();
  DailyObjCheck();
  exitOnOff = false;
  if (const std::string notice = saveInfo->TakeLoadNotice(); !notice.empty())
    StoreTextChange(notice);
  // Uses the same bubble as the notice above, so it replaces that one when both are waiting. The
  // bubble is opened by its key first and the longer text written afterwards, which puts the kept
  // part behind the translated words.
  if (const std::string kept = saveInfo->TakeReplacedNotice(); !kept.empty() && storeText) {
    StoreTextChange("progresskept");
    widgets::SetText(storeText->Find("Image/Text"),
                     Localized(world(), "progresskept") + " " + kept);
  }
}

void uiManger::ShowCounter(engine::GameObject* counter, double value) {
  widgets::SetText(counter, engine::FormatNumber(value, "N0", Language(world())));
}

// ---- Coins ----

float uiManger::CoinAmount() const {
  // Multiplies the base gold by pet, relic, costumes and buff. With coinDrop 1 on day 100, a cat
  // of petDamage 20 gives 120, relic level 10 makes it 126, costumes at 0 change nothing and the
  // buff ends at 189.
  const gameManger& gm = *gameManger::instance;
  const SaveData& data = record();
  // The product is taken in 64 bits, so a high day cannot overflow an int before the conversion to
  // float.
  const float n = static_cast<float>(std::int64_t{coinDrop} * gm.Day);
  float p = 1.0f;
  if (gm.equiPetType == "cat") {
    const bool boosted = gm.soldierName == "soldier13" || gm.soldierName == "soldier20";
    // The two named soldiers add five points to the cat's percentage: 20 becomes 25, a factor of
    // 1.25.
    p = (boosted ? gm.petDamage + 5.0f : gm.petDamage) / 100.0f + 1.0f;
  }
  // A save whose relic list is too short counts as level 0, which leaves the factor at 1.
  const float relic4 = data.relicsLevel.size() > 4 ? static_cast<float>(data.relicsLevel[4]) : 0;
  const float r = relic4 * 0.5f / 100.0f + 1.0f;
  const float k = gm.varlanCosDamage[3] / 100.0f + 1.0f;
  const float t = gm.thomasCosDamage[3] / 100.0f + 1.0f;
  float amount = t * (k * (r * (p * n)));
  if (data.buffToggle.size() > 0 && data.buffToggle[0]) amount *= 1.5f;
  return amount;
}

// Any message other than "coin" and "relic" counts as a clover, so a new kind of pickup needs its
// own branch before the last one.
void uiManger::CoinGet(const std::string& meassage) {
  SaveData& data = record();
  gameManger& gm = *gameManger::instance;
  if (meassage == "coin") {
    CoinPay(static_cast<double>(CoinAmount()));
  } else if (meassage == "relic") {
    totaljr = SaturatedAdd(totaljr, 1);
    if (dayRecorder::instance) dayRecorder::instance->Earned(earnSource::kills, currency::runes, 1);
    ShowCounter(Totaljr.get(), totaljr);
    data.Jr() = totaljr;
    if (gm._stageType == stageType::rune) gm.DuengonRuneAdd(1);
  } else {
    data.Js() = SaturatedAdd(data.Js(), 1);
    widgets::SetText(clover.get(), std::to_string(data.Js()) + " / 50");
  }
}

// Takes the amount as given and does not work it out again, so a day or buff that changes while
// the coin flies does not alter it.
void uiManger::CoinPay(double gold) {
  ReportCoin(gold);
  totalCoin += gold;
  CoinSave();
  gameManger& gm = *gameManger::instance;
  if (gm._stageType == stageType::gold) gm.DuengonGoldAdd(gold);
}

// The gold buff's half more of a coin counts for the buff, the rest for the kill.
void uiManger::ReportCoin(double amount) {
  dayRecorder* days = dayRecorder::instance.get();
  if (!days) return;
  const std::vector<bool>& buffs = record().buffToggle;
  // With the buff on, 150 gold splits into 100 for the kill and 50 for the buff; without it the
  // second part is 0.
  const double kill = !buffs.empty() && buffs[0] ? amount / 1.5 : amount;
  days->Earned(earnSource::kills, currency::gold, kill);
  days->Earned(earnSource::buffs, currency::gold, amount - kill);
}

void uiManger::CoinSave() {
  const std::string culture = Language(world());
  ShowCounter(Totalcoin.get(), totalCoin);
  // The record gets the total rounded to three decimals by writing and reading it as text, so
  // 1234.56789 is stored as 1234.568. Both steps must use the same culture, since separators
  // differ. If the text cannot be read back, plain rounding takes over. The running total keeps
  // its full precision.
  const auto stored = engine::ParseNumber(engine::FormatNumber(totalCoin, "N3", culture), culture);
  record().Jc() = stored ? *stored : std::round(totalCoin * 1000.0) / 1000.0;
}

// Starts from the record and copies the result back, so total and record are equal afterwards,
// which PayJewels relies on.
void uiManger::JamAdd(int cost) {
  record().Jj() = SaturatedAdd(record().Jj(), cost);
  totaljj = record().Jj();
  ShowCounter(Totaljj.get(), totaljj);
}

void uiManger::JamBuy(int num) {
  JamAdd(num);
}

void uiManger::RelicBuy(int num) {
  record().Jr() = SaturatedAdd(record().Jr(), num);
  totaljr = record().Jr();
  ShowCounter(Totaljr.get(), totaljr);
}

// Takes over gold and runes written straight to the record; otherwise the next CoinSave or rune
// pickup would overwrite them with the old totals.
void uiManger::DuengonCoinAdd() {
  totalCoin = record().Jc();
  totaljr = record().Jr();
}

bool uiManger::PayGold(int price) {
  if (totalCoin < static_cast<double>(price)) return false;
  // Subtracts from the rounded value in the record, so fractions below a thousandth drop out of
  // the running total with each purchase.
  totalCoin = record().Jc() - static_cast<double>(price);
  CoinSave();
  return true;
}

// ---- Save points ----

void uiManger::GameSave() {
  SaveSystem::SaveGame(world(), record());
}

void uiManger::OnApplicationPause(bool paused) {
  gameManger& gm = *gameManger::instance;
  if (!paused) {
    gm.gamePause = false;
    return;
  }
  gm.gamePause = true;
  // A mobile system may end a paused application without telling it to quit, so the record is
  // saved here too.
  GameSave();
  // The best day goes to the leaderboard every time, changed or not.
  if (gpgManger::instance) gpgManger::instance->ReportScore();
}

// Closing the window or quitting reports the best day as going to the background does: a
// player who never leaves the window otherwise never reaches the leaderboard.
void uiManger::OnApplicationQuit() {
  GameSave();
  if (gpgManger::instance) gpgManger::instance->ReportScore();
}

// ---- Bubbles ----

void uiManger::ThomasTextChange(const std::string& player, const std::string& textKey) {
  // Names other than these two show nothing.
  if (player == "thomas") {
    ShowTextBubble(*this, thomasText.get(), "TTtextOff", 0.7f, textKey);
  } else if (player == "varlan") {
    ShowTextBubble(*this, varlanText.get(), "STtextOff", 0.7f, textKey);
  }
}

void uiManger::DrawTextChange(const std::string& textKey) {
  if (!drawText) {
    ThomasTextChange("thomas", textKey);
    return;
  }
  ShowTextBubble(*this, drawText.get(), "DrawTextOff", 0.7f, textKey);
}

void uiManger::StoreTextChange(const std::string& textKey) {
  ShowTextBubble(*this, storeText.get(), "StoreTextOff", 2.0f, textKey);
}

void uiManger::DailyColse() {
  if (storeText) storeText->SetActive(false);
}

}  // namespace game
