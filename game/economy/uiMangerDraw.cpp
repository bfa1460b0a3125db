// The draws of the interface controller: single and eleven-card draws of soldiers, pets and
// accessories paid with jewels, their result panels, merging soldiers, costume purchases and
// the detail pages of the items.
#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/common/ItemKind.h"
#include "game/common/Saturate.h"
#include "game/economy/Achieve.h"
#include "game/economy/DrawOdds.h"
#include "game/economy/acceData.h"
#include "game/economy/petData.h"
#include "game/economy/petimageChange.h"
#include "game/economy/soldierData.h"
#include "game/economy/soldierPannel.h"
#include "game/economy/solimageChange.h"
#include "game/economy/uiManger.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

constexpr int kElevenCards = 11;
// Copies of one kind that a merge uses up.
constexpr int kMergeCopies = 5;
// This number and the next index both AchievePoint and AchieveDone; accessory draws have no such
// quest.
constexpr int kSoldierQuest = 6;
constexpr int kPetQuest = 7;

void ButtonSound() {
  if (soundManger::instance) soundManger::instance->ButtonSound();
}

// Marks a drawn kind owned and adds a copy; a list too short for the kind grows to hold it.
void AddCopy(std::vector<bool>& owned, std::vector<std::int32_t>& copies, int kind) {
  const auto i = static_cast<std::size_t>(kind);
  if (owned.size() <= i) owned.resize(i + 1, false);
  if (copies.size() <= i) copies.resize(i + 1, 0);
  owned[i] = true;
  copies[i] = SaturatedAdd(copies[i], 1);
}

// Refreshes the cards of `kind` among the children of an inventory list or a detail page.
template <class Card, class Refresh>
void RefreshCards(engine::GameObject* list, int kind, Refresh refresh) {
  // The record must be changed before this runs, as the cards are told to refresh and not what has
  // changed. Children without the wanted component are passed over, and the search goes on after a
  // match because several cards may share a kind.
  if (!list) return;
  for (std::size_t i = 0; i < list->ChildCount(); ++i) {
    if (Card* card = list->Child(i).GetComponent<Card>(); card && card->Kind() == kind)
      refresh(*card);
  }
}

void RefreshSoldier(engine::GameObject* list, int kind) {
  RefreshCards<soldierData>(list, kind, [](soldierData& card) { card.SoldierSet(); });
}

void RefreshPet(engine::GameObject* list, petType type, int kind) {
  RefreshCards<petData>(list, kind, [type](petData& card) {
    // Ground and sky pets number their kinds separately, so the kind alone could refresh a pet of
    // the other type.
    if (card._petType == type) card.PetSet();
  });
}

void RefreshAcce(engine::GameObject* list, int kind) {
  RefreshCards<acceData>(list, kind, [](acceData& card) { card.AcceSet(); });
}

// Accepts null, so callers can pass a result panel the scene has not set.
soldierPannel* PanelOf(engine::GameObject* panel) {
  return panel ? panel->GetComponent<soldierPannel>() : nullptr;
}

// Opens the page `name` of a set of detail pages, with the panel that holds them.
void ShowOnly(engine::GameObject* pages, const std::string& name) {
  if (!pages) return;
  // An object shows only while all its parents are active, so the whole chain up to the root is
  // switched on.
  for (engine::GameObject* up = pages; up; up = up->parent())
    up->SetActive(true);
  // Names are compared exactly; a name that no child bears leaves every page hidden.
  for (std::size_t i = 0; i < pages->ChildCount(); ++i)
    pages->Child(i).SetActive(pages->Child(i).name() == name);
}

}  // namespace

// Tests the running total and subtracts from the record, then makes the two equal again. A price
// of 0 passes, which is how the cards of an eleven draw come free.
bool uiManger::PayJewels(int price) {
  if (totaljj < price) return false;
  record().Jj() -= price;
  totaljj = record().Jj();
  ShowCounter(Totaljj.get(), totaljj);
  return true;
}

engine::GameObject* uiManger::ResultPanel(DrawPool pool) const {
  switch (pool) {
    case DrawPool::soldier:
      return soldierSpannel.get();
    case DrawPool::pet:
      return petStorePannel.get();
    case DrawPool::acce:
      return acceSpannel.get();
  }
  return nullptr;
}

// Prepares the screen for a draw that can be paid. The caller must set soldierSpawnCount first,
// since that number goes into the day's statistics.
void uiManger::StartDraw(DrawPool pool, engine::Alignment grid) {
  pannelOnflag = true;
  soldierBuying = true;
  // Emptied once per draw and not per card, so after an eleven draw it holds all eleven cards.
  lastDraw.clear();
  if (dayRecorder::instance) dayRecorder::instance->Summons(soldierSpawnCount);
  engine::GameObject* panel = ResultPanel(pool);
  if (!panel) return;
  if (auto* layout = panel->GetComponent<engine::GridLayoutGroup>()) layout->childAlignment = grid;
  // Buy-again stays locked while the cards are revealed, so that a second draw cannot start over
  // the first.
  if (soldierPannel* cards = PanelOf(panel)) cards->SetRebuyInteractable(false);
}

// The card is centred and the quest advanced only if the jewels suffice. The buy method is called
// either way: its own payment makes the same test and shows the message when the player is short.
void uiManger::RandomOne(DrawPool pool, int cost) {
  soldierSpawnCount = 1;
  if (totaljj >= cost) {
    StartDraw(pool, engine::Alignment::kMiddleCenter);
    if (pool == DrawPool::soldier) SolPetAchieve(kSoldierQuest);
    if (pool == DrawPool::pet) SolPetAchieve(kPetQuest);
  }
  switch (pool) {
    case DrawPool::soldier:
      return SoldierRandomBuy(cost, 0);
    case DrawPool::pet:
      return PetRandomBuy(cost, 0);
    case DrawPool::acce:
      return AcceRandomBuy(cost, 0);
  }
}

void uiManger::RandomEleven(DrawPool pool, int cost) {
  soldierSpawnCount = kElevenCards;
  // Compared in 64 bits: at a cost of 300,000,000, ten prices make 3,000,000,000, more than an int
  // holds. Nothing has been changed yet when the draw is refused here.
  if (static_cast<std::int64_t>(totaljj) < 10 * static_cast<std::int64_t>(cost)) {
    StoreTextChange("nejj");
    ButtonSound();
    return;
  }
  StartDraw(pool, engine::Alignment::kUpperLeft);
  // Ten prices paid at once, then eleven free cards: a refund first would be lost at the jewel
  // limit.
  PayJewels(SaturatedProduct(10, cost));
  // The quest counts draws and not cards, so eleven cards advance it by one step, like a single
  // one.
  if (pool == DrawPool::soldier) SolPetAchieve(kSoldierQuest);
  if (pool == DrawPool::pet) SolPetAchieve(kPetQuest);
  // The slot is the card's child index in the result panel. Each round rolls, adds a copy and
  // refreshes the inventory by itself, just as a single draw does.
  for (int slot = 0; slot < kElevenCards; ++slot) {
    if (pool == DrawPool::soldier) SoldierRandomBuy(0, slot);
    if (pool == DrawPool::pet) PetRandomBuy(0, slot);
    if (pool == DrawPool::acce) AcceRandomBuy(0, slot);
  }
}

void uiManger::SoldierRandom1(int cost) {
  RandomOne(DrawPool::soldier, cost);
}
void uiManger::PetRandom1(int cost) {
  RandomOne(DrawPool::pet, cost);
}
void uiManger::AcceRandom1(int cost) {
  RandomOne(DrawPool::acce, cost);
}
void uiManger::SoldierRandom11(int cost) {
  RandomEleven(DrawPool::soldier, cost);
}
void uiManger::PetRandom11(int cost) {
  RandomEleven(DrawPool::pet, cost);
}
void uiManger::AcceRandom11(int cost) {
  RandomEleven(DrawPool::acce, cost);
}

// Shows the backdrop, the pool's result panel (which starts its reveal) and its buy-again
// buttons.
void uiManger::ShowResults(DrawPool pool) {
  if (solPetSpawnPannel) solPetSpawnPannel->SetActive(true);
  engine::GameObject* panel = ResultPanel(pool);
  if (!panel) return;
  // The cards read their kind when they are shown, so the drawn number must be on the card before
  // this line.
  panel->SetActive(true);
  if (soldierPannel* cards = PanelOf(panel)) cards->ShowRebuy(true);
}

namespace {

// Gives the card at a child index, or null when the panel, the child or the component is absent; a
// draw then still counts but has no picture to set. The sign is tested before the cast, which
// would turn -1 into a huge index.
template <class Card>
Card* SlotCard(engine::GameObject* panel, int slot) {
  if (!panel || slot < 0 || static_cast<std::size_t>(slot) >= panel->ChildCount()) return nullptr;
  return panel->Child(static_cast<std::size_t>(slot)).GetComponent<Card>();
}

}  // namespace

// Draws one soldier for slot `snum` and pays `_cost` for it. The copy is added before the
// inventory is refreshed, and the results are shown last.
void uiManger::SoldierRandomBuy(int _cost, int snum) {
  const int kind = RollKind(world().random(), kSoldierTiers);
  // Set ahead of ShowResults, because the card takes its picture and grade from this number when
  // it is enabled.
  if (auto* card = SlotCard<solimageChange>(soldierSpannel.get(), snum)) card->myNum = kind;
  if (PayJewels(_cost)) {
    AddCopy(record().soldierBuy, record().soldierMerge, kind);
    RefreshSoldier(soldierDatas.get(), kind);
    lastDraw.push_back({static_cast<int>(DrawPool::soldier), kind, 0});
    ShowResults(DrawPool::soldier);
    DrawTextChange("sbuy");
  } else {
    StoreTextChange("nejj");
  }
  ButtonSound();
}

void uiManger::PetRandomBuy(int _cost, int pnum) {
  // The type is rolled before the kind because it decides which table of odds applies and which
  // lists receive the copy.
  const int type = world().random().Range(0, 2);
  const petType kindOf = type == 1 ? petType::sky : petType::ground;
  const int kind =
      RollKind(world().random(), kindOf == petType::sky ? kSkyPetTiers : kGroundPetTiers);
  if (auto* card = SlotCard<petimageChange>(petStorePannel.get(), pnum)) {
    card->myNum = kind;
    // The card needs the type as well, since the same kind number stands for different pets on the
    // ground and in the sky.
    card->typeNum = type;
  }
  if (PayJewels(_cost)) {
    // The struct holds references, so AddCopy can change and lengthen the lists although the
    // struct itself is const.
    const PetLists lists = PetListsOf(record(), kindOf);
    AddCopy(lists.buy, lists.merge, kind);
    RefreshPet((kindOf == petType::sky ? petSkyData : petGroundData).get(), kindOf, kind);
    lastDraw.push_back({static_cast<int>(DrawPool::pet), kind, type});
    ShowResults(DrawPool::pet);
    DrawTextChange("pbuy");
  } else {
    StoreTextChange("nejj");
  }
  ButtonSound();
}

// Follows the same steps as the soldier draw, with the accessories' own odds, lists and panel; its
// cards are of the same class as the soldiers'.
void uiManger::AcceRandomBuy(int _cost, int anum) {
  const int kind = RollKind(world().random(), kAcceTiers);
  if (auto* card = SlotCard<solimageChange>(acceSpannel.get(), anum)) card->myNum = kind;
  if (PayJewels(_cost)) {
    AddCopy(record().accesBuy, record().accesMerge, kind);
    RefreshAcce(acceDatas.get(), kind);
    lastDraw.push_back({static_cast<int>(DrawPool::acce), kind, 0});
    ShowResults(DrawPool::acce);
    DrawTextChange("abuy");
  } else {
    StoreTextChange("nejj");
  }
  ButtonSound();
}

void uiManger::SolPetAchieve(int num) {
  SaveData& data = record();
  // A quest already done gains no more points, and a number outside the saved list is ignored.
  if (OwnedAt(data.AchieveDone, num)) return;
  if (num < 0 || static_cast<std::size_t>(num) >= data.AchievePoint.size()) return;
  data.AchievePoint[static_cast<std::size_t>(num)] =
      SaturatedAdd(data.AchievePoint[static_cast<std::size_t>(num)], 1);
  QuestProgressed();
}

// Closes all three pools because the button does not say which one is open. The panels must be
// hidden before the flag is handled, as PannelOFFFlag looks at what is still shown.
void uiManger::SolPetPannleOff() {
  for (const DrawPool pool : {DrawPool::soldier, DrawPool::pet, DrawPool::acce}) {
    engine::GameObject* panel = ResultPanel(pool);
    if (soldierPannel* cards = PanelOf(panel)) cards->ShowRebuy(false);
    if (panel) panel->SetActive(false);
  }
  if (solPetSpawnPannel) solPetSpawnPannel->SetActive(false);
  // The shop may still be open under the results; after a box's free draw nothing is.
  PannelOFFFlag();
  ButtonSound();
}

// Turns five copies of a kind into one of the next: 7 copies of kind 3 become 2, and kind 4 gains
// one and counts as owned.
void uiManger::SoldierPlus(int num) {
  SaveData& data = record();
  const auto i = static_cast<std::size_t>(num);
  // The next kind must exist in both lists, so the last kind cannot be merged; the test comes
  // before any copy is taken.
  if (num < 0 || i + 1 >= data.soldierMerge.size() || i + 1 >= data.soldierBuy.size()) return;
  data.soldierMerge[i] -= kMergeCopies;
  data.soldierBuy[i + 1] = true;
  data.soldierMerge[i + 1] = SaturatedAdd(data.soldierMerge[i + 1], 1);
  // The detail page redraws the merged kind, while the inventory list redraws both, since the
  // counts of both have changed.
  RefreshSoldier(soldierBack.get(), num);
  RefreshSoldier(soldierDatas.get(), num);
  RefreshSoldier(soldierDatas.get(), num + 1);
  ThomasTextChange("thomas", "solMerge");
}

// `owned` is the record's own list, so setting an entry changes the save data directly. A number
// outside the list ends before payment and costs nothing.
void uiManger::CostumeBuy(std::vector<bool>& owned, int _cost, int snum, bool knight) {
  const auto i = static_cast<std::size_t>(snum);
  if (snum < 0 || i >= owned.size()) {
    ButtonSound();
    return;
  }
  // An owned costume is never paid for again.
  if (owned[i]) {
    ButtonSound();
    return;
  }
  if (PayJewels(_cost)) {
    owned[i] = true;
    // Called after the entry is set, so the check already finds the new costume owned. It serves
    // both characters' costumes.
    if (gameManger::instance) gameManger::instance->VarlanCostumeCheck();
    // Costume 5 also raises an event of its own, and `knight` selects which of the two.
    if (snum == 5 && eventManger::instance) {
      if (knight)
        eventManger::instance->SCosSpeedBuy("5");
      else
        eventManger::instance->TCosSpeedBuy("5");
    }
    StoreTextChange("costumeBuy");
  } else {
    StoreTextChange("nejj");
  }
  ButtonSound();
}

void uiManger::VarlanCostumeBuy(int _cost, int snum) {
  CostumeBuy(record().varlanCostumeBuy, _cost, snum, true);
}

void uiManger::ThomasCostumeBuy(int _cost, int snum) {
  CostumeBuy(record().thomasCostumeBuy, _cost, snum, false);
}

void uiManger::SoldierBackOnOff(const std::string& name) {
  ButtonSound();
  // Set before the page opens, so the back key is answered by this layer first.
  pannelOnflag02 = true;
  ShowOnly(soldierBack.get(), name);
}

void uiManger::PetBackOnOff(const std::string& name) {
  ButtonSound();
  pannelOnflag02 = true;
  ShowOnly(petPannel.get(), name);
}

void uiManger::AcceBackOnOff(const std::string& name) {
  ButtonSound();
  pannelOnflag02 = true;
  ShowOnly(acceBack.get(), name);
}

}  // namespace game
