/*
 * Covers the store from the odds of a single roll to what a purchase does to the save and the
 * screen. The DrawOdds tests call the tier and kind functions directly, with no scene. The Draws
 * tests open the store with an edited record, call the ui methods behind the buttons, and compare
 * jewels, copies, quest counters and bubbles. A purchase takes effect at once while its cards
 * appear over time, so tests of the reveal advance the clock between checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "game/common/Widgets.h"
#include "game/economy/DrawOdds.h"
#include "game/flow/eventManger.h"
#include "game/localization/Texts.h"
#include "tests/game/economy/DrawScene.h"

namespace game::testing {
namespace {

using Draws = DrawScene;

// Highest value of the saved counters; one more would overflow, so it shows whether additions stop
// at the limit.
constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();

// Adds up in int, which suits the small totals here. Lists filled with kTop are compared entry by
// entry instead.
int Sum(const std::vector<std::int32_t>& list) {
  return std::accumulate(list.begin(), list.end(), 0);
}

TEST(DrawOdds, TheRollPicksTheTierWithBothEndsOfTheRangeInside) {
  // The lower tier number range includes its upper end: 0.2 is still top and 0.21 is rare, while
  // 20 already belongs to common and 19.99 does not.
  const struct {
    float r;
    DrawTier tier;
  } cases[] = {{100.0f, DrawTier::common}, {20.0f, DrawTier::common}, {19.99f, DrawTier::rare},
               {0.21f, DrawTier::rare},    {0.2f, DrawTier::top},     {0.0f, DrawTier::top}};
  for (const auto& c : cases)
    EXPECT_EQ(TierOf(c.r), c.tier) << c.r;
}

TEST(DrawOdds, EachTierDrawsOnlyItsOwnKinds) {
  // The fixed seed makes each run draw the same kinds.
  engine::Random random(7);
  const struct {
    PoolTiers pool;
    float r;
    int first;
    int last;
  } cases[] = {
      {kSoldierTiers, 20.0f, 0, 6},   {kSoldierTiers, 5.0f, 7, 13},  {kSoldierTiers, 0.2f, 14, 20},
      {kGroundPetTiers, 50.0f, 0, 4}, {kGroundPetTiers, 1.0f, 5, 8}, {kGroundPetTiers, 0.0f, 9, 11},
      {kSkyPetTiers, 99.0f, 0, 2},    {kSkyPetTiers, 10.0f, 3, 5},   {kSkyPetTiers, 0.1f, 6, 8}};
  for (const auto& c : cases) {
    // First, last and size together prove that the range has no gap and no stranger: for 14 to 20
    // the set must hold 20 - 14 + 1 = 7 kinds. With at most seven kinds, 300 draws practically
    // cannot miss one.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
      seen.insert(KindForRoll(random, c.pool, c.r));
    EXPECT_EQ(*seen.begin(), c.first) << c.r;
    EXPECT_EQ(*seen.rbegin(), c.last) << c.r;
    EXPECT_EQ(static_cast<int>(seen.size()), c.last - c.first + 1) << c.r;
  }
}

TEST_F(Draws, ElevenCardsCostTenPricesAndAreRefusedWholeWhenOneJewelShort) {
  // The argument of SoldierRandom11 is the price of one card, and eleven cost ten of them: 10 x
  // 100 = 1000, so 999 is one short.
  Open([](SaveData& d) { d.Jj() = 999; });
  ui->SoldierRandom11(100);
  EXPECT_EQ(ui->totaljj, 999);
  EXPECT_EQ(Sum(record().soldierMerge), 0);
  EXPECT_EQ(BubbleText(ui->storeText), "Not enough jewels!");
  EXPECT_FALSE(Shown(ui->solPetSpawnPannel));

  ui->JamAdd(1);
  ui->SoldierRandom11(100);
  EXPECT_EQ(ui->totaljj, 0);
  EXPECT_EQ(record().Jj(), 0);
  EXPECT_EQ(Sum(record().soldierMerge), 11);
  EXPECT_EQ(ui->lastDraw.size(), 11u);
  // Eleven cards bought together move this counter by one, not by eleven.
  EXPECT_EQ(record().AchievePoint[6], 1);
  for (const auto& card : ui->lastDraw)
    EXPECT_TRUE(record().soldierBuy[static_cast<std::size_t>(card.kind)]) << card.kind;
}

TEST_F(Draws, AtTheJewelLimitElevenCardsStillCostTenPricesAndCountersStopAtTheTop) {
  Open([](SaveData& d) {
    d.Jj() = kTop;
    d.AchieveDone[5] = true;
    d.AchievePoint[6] = kTop;
    // With every kind at the limit, whatever the draw picks would overflow if the copy were simply
    // added.
    std::fill(d.soldierMerge.begin(), d.soldierMerge.end(), kTop);
  });
  ui->SoldierRandom11(100);
  EXPECT_EQ(record().Jj(), kTop - 1000);
  EXPECT_EQ(ui->totaljj, kTop - 1000);
  EXPECT_EQ(ui->lastDraw.size(), 11u);
  EXPECT_EQ(record().AchievePoint[6], kTop);
  for (const std::int32_t copies : record().soldierMerge)
    EXPECT_EQ(copies, kTop);
  // A merge into a kind held at the top keeps it there.
  ui->SoldierPlus(0);
  EXPECT_EQ(record().soldierMerge[1], kTop);
}

TEST_F(Draws, AFreeSingleDrawCountsForItsQuestAndAccessoriesForNone) {
  Open([](SaveData& d) {
    d.Jj() = 0;
    d.AchieveDone[5] = true;
  });
  ui->SoldierRandom1(0);
  ui->PetRandom1(0);
  EXPECT_EQ(record().AchievePoint[6], 1);
  EXPECT_EQ(record().AchievePoint[7], 1);
  EXPECT_EQ(Sum(record().soldierMerge), 1);
  // A pet draw can land in either list, so only the two sums together are certain to be 1.
  EXPECT_EQ(Sum(record().petDown_Merge) + Sum(record().petUp_Merge), 1);

  // Has to be a copy: a reference would follow the record and compare it with itself.
  const std::vector<std::int32_t> before = record().AchievePoint;
  ui->AcceRandom1(0);
  ui->AcceRandom11(0);
  EXPECT_EQ(record().AchievePoint, before);
  // One card from the single draw and eleven from the large one.
  EXPECT_EQ(Sum(record().accesMerge), 12);
}

TEST_F(Draws, ASingleDrawThatCannotBePaidLeavesEverythingAsItWas) {
  Open([](SaveData& d) { d.Jj() = 99; });
  ui->PetRandom1(100);
  EXPECT_EQ(ui->totaljj, 99);
  // The busy flag is shared by the pools, so a refused pet draw must not leave it set.
  EXPECT_FALSE(ui->soldierBuying);
  EXPECT_FALSE(Shown(ui->petStorePannel));
  EXPECT_EQ(record().AchievePoint[7], 0);
}

TEST_F(Draws, TheRevealShowsTheCardsOneByOneAndABuyAgainStartsFromAnEmptyPanel) {
  Open([](SaveData& d) { d.Jj() = 5000; });
  ui->SoldierRandom11(100);
  EXPECT_TRUE(ui->soldierBuying);
  EXPECT_EQ(ShownCards(ui->soldierSpannel), 0);
  // Cards follow each other about every 0.1 s: five are out after 0.55 s and all eleven after 1.15
  // s. The reveal counts as running a little longer, and has ended by 1.5 s.
  Seconds(0.55);
  EXPECT_EQ(ShownCards(ui->soldierSpannel), 5);
  Seconds(0.6);
  EXPECT_EQ(ShownCards(ui->soldierSpannel), 11);
  EXPECT_TRUE(ui->soldierBuying);
  Seconds(0.35);
  EXPECT_FALSE(ui->soldierBuying);
  auto* again = Panel(ui->soldierSpannel).rebuyButton[0]->GetComponent<engine::Button>();
  EXPECT_TRUE(again->interactable);

  // A buy-again of one card: the eleven of the last draw go before the new one shows.
  ui->SoldierRandom1(100);
  // The panel is already open from the last draw, so the test starts the new reveal by hand.
  Panel(ui->soldierSpannel).ChildOn();
  EXPECT_EQ(ShownCards(ui->soldierSpannel), 0);
  EXPECT_FALSE(again->interactable);
  Seconds(0.15);
  EXPECT_EQ(ShownCards(ui->soldierSpannel), 1);
  Seconds(0.3);
  EXPECT_FALSE(ui->soldierBuying);

  ui->SolPetPannleOff();
  EXPECT_FALSE(Shown(ui->solPetSpawnPannel));
  EXPECT_FALSE(Shown(ui->soldierSpannel));
  EXPECT_FALSE(Shown(Panel(ui->soldierSpannel).rebuyButton[1]));
}

TEST_F(Draws, TheButtonsStayHiddenUntilTheRevealEndsAndATapSkipsItWithoutBuying) {
  Open([](SaveData& d) { d.Jj() = 5000; });
  soldierPannel& panel = Panel(ui->soldierSpannel);
  auto* again1 = panel.rebuyButton[0]->GetComponent<engine::Button>();
  auto* again11 = panel.rebuyButton[1]->GetComponent<engine::Button>();
  // Both rounds use the same panel, so the second also proves that closing the store leaves it fit
  // for another draw.
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "watched to the end");
    ui->SoldierRandom11(100);
    // Read after the draw has been paid, so any later difference could only come from a press that
    // bought something. Two rounds take 2000 of the 5000 jewels.
    const int paid = ui->totaljj;
    Seconds(0.25);
    EXPECT_TRUE(panel.Revealing());
    EXPECT_EQ(panel.ShownCards(), 2);
    EXPECT_FALSE(Shown(panel.rebuyButton[0]));
    EXPECT_FALSE(Shown(panel.rebuyButton[1]));
    EXPECT_FALSE(Shown(close));
    EXPECT_TRUE(Shown(skip));
    // A press meant for a hidden button buys nothing and closes nothing.
    EXPECT_FALSE(again1->Click());
    EXPECT_FALSE(again11->Click());
    EXPECT_FALSE(close->GetComponent<engine::Button>()->Click());
    // Watching takes 0.25 + 1.2 = 1.45 s, past the end of the reveal. The skip gets no extra time,
    // so the click itself must show all eleven cards and release the buttons.
    if (skipped)
      EXPECT_TRUE(skip->GetComponent<engine::Button>()->Click());
    else
      Seconds(1.2);
    EXPECT_FALSE(panel.Revealing());
    EXPECT_FALSE(ui->soldierBuying);
    EXPECT_EQ(panel.ShownCards(), 11);
    EXPECT_EQ(ui->totaljj, paid);
    EXPECT_EQ(ui->lastDraw.size(), 11u);
    EXPECT_TRUE(Shown(panel.rebuyButton[0]));
    EXPECT_TRUE(again11->interactable);
    EXPECT_TRUE(Shown(close));
    EXPECT_FALSE(Shown(skip));
    // The skip layer is gone: a second tap finds the buttons, and OK closes the results.
    EXPECT_FALSE(skip->GetComponent<engine::Button>()->Click());
    EXPECT_TRUE(close->GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(Shown(ui->solPetSpawnPannel));
  }
}

TEST_F(Draws, ResultCardsShowTheDrawnPictureAndGrade) {
  Open([](SaveData& d) { d.Jj() = 5000; });
  ui->AcceRandom11(100);
  Seconds(1.5);
  for (std::size_t i = 0; i < 11; ++i) {
    engine::GameObject& card = ui->acceSpannel->Child(i);
    const int kind = ui->lastDraw[i].kind;
    // Seven kinds to a grade: 0 to 6 common, 7 to 13 rare, 14 to 20 legendary. Kind 9, for
    // example, needs frame1, the picture acce9 and the second effect switched on.
    const int grade = kind < 7 ? 0 : kind < 14 ? 1 : 2;
    EXPECT_EQ(card.Find("Picture")->GetComponent<engine::Image>()->sprite,
              "pictures/items/acce" + std::to_string(kind) + ".svg");
    EXPECT_EQ(card.GetComponent<engine::Image>()->sprite, "frame" + std::to_string(grade));
    EXPECT_EQ(card.GetComponent<solimageChange>()->gradeEffect[1]->activeSelf(), grade == 1);
    EXPECT_EQ(TextOf(card.Find("Name")), Localized(world, "accename" + std::to_string(kind)));
    const char* const tiers[] = {"Common", "Rare", "Legendary"};
    EXPECT_EQ(TextOf(card.Find("Tier")), tiers[grade]);
  }
  // A pet card names the pet of its own kind: ground and sky pets share numbers.
  ui->PetRandom1(100);
  Seconds(1.5);
  const auto& pet = ui->lastDraw.back();
  EXPECT_EQ(TextOf(ui->petStorePannel->Child(0).Find("Name")),
            Localized(world,
                      (pet.type == 0 ? "petgroundname" : "petskyname") + std::to_string(pet.kind)));
}

TEST_F(Draws, FiveCopiesMergeIntoOneOfTheNextSoldier) {
  // Three starting points: kind 6 has copies to spare, kind 20 has no kind above it, and kind 3 is
  // one copy short. Kind 6 is also the last common one, so its merge crosses into the rare tier.
  Open([](SaveData& d) {
    d.soldierBuy[6] = true;
    d.soldierMerge[6] = 12;
    d.soldierBuy[20] = true;
    d.soldierMerge[20] = 9;
    d.soldierMerge[3] = 4;
    d.soldierBuy[3] = true;
  });
  soldierData& card = SoldierCard(6);
  EXPECT_EQ(TextOf(card.sCount), "12");
  // The bar stops at its maximum of 5 although the text shows all 12 copies.
  EXPECT_FLOAT_EQ(widgets::BarValue(card.Slider.get()), 5.0f);

  card.gameObject().GetComponent<solUpgrade>()->SolUpPlus();
  // 12 - 5 = 7 copies stay, and the next kind gains one and becomes owned.
  EXPECT_EQ(Copies(6), 7);
  EXPECT_EQ(Copies(7), 1);
  EXPECT_TRUE(record().soldierBuy[7]);
  EXPECT_EQ(TextOf(card.sCount), "7");
  EXPECT_EQ(TextOf(SoldierCard(7).sCount), "1");
  EXPECT_EQ(BubbleText(ui->thomasText), "Merged into a stronger soldier!");

  SoldierCard(20).gameObject().GetComponent<solUpgrade>()->SolUpPlus();
  EXPECT_EQ(Copies(20), 9);
  EXPECT_EQ(BubbleText(ui->thomasText), "Already the strongest soldier!");
  SoldierCard(3).gameObject().GetComponent<solUpgrade>()->SolUpPlus();
  EXPECT_EQ(Copies(3), 4);
  EXPECT_EQ(BubbleText(ui->thomasText), "Merging needs 5 copies!");
}

TEST_F(Draws, AMergeNeverReachesPastTheSaveLists) {
  Open();
  // Cut after loading, so index 9 is the last entry while the scene still has cards up to 20. Five
  // copies would pay for the merge; only the missing entry 10 can stop it, with the same answer as
  // for the strongest kind.
  record().soldierBuy.resize(10);
  record().soldierMerge.resize(10);
  record().soldierBuy[9] = true;
  record().soldierMerge[9] = 5;
  SoldierCard(9).gameObject().GetComponent<solUpgrade>()->SolUpPlus();
  EXPECT_EQ(Copies(9), 5);
  EXPECT_EQ(record().soldierMerge.size(), 10u);
  EXPECT_EQ(BubbleText(ui->thomasText), "Already the strongest soldier!");
}

TEST_F(Draws, ACostumeIsPaidForOnceAndItsBonusComesWithOwning) {
  Open([](SaveData& d) { d.Jj() = 700; });
  std::vector<std::string> speedBuys;
  eventManger::instance->sCosSpeedBuy.Add(this,
                                          [&](const std::string& m) { speedBuys.push_back(m); });
  ui->VarlanCostumeBuy(300, 1);
  EXPECT_EQ(ui->totaljj, 400);
  EXPECT_TRUE(record().varlanCostumeBuy[1]);
  EXPECT_FLOAT_EQ(gm->varlanCosDamage[1], 5.0f);
  EXPECT_EQ(BubbleText(ui->storeText), "Costume purchased!");
  // Buying an owned costume again takes nothing: the balance stays at 700 - 300 = 400. That is too
  // little for the next one at 500 until JamAdd brings the missing 100.
  ui->VarlanCostumeBuy(300, 1);
  EXPECT_EQ(ui->totaljj, 400);
  ui->VarlanCostumeBuy(500, 5);
  EXPECT_EQ(ui->totaljj, 400);
  EXPECT_FALSE(record().varlanCostumeBuy[5]);
  EXPECT_EQ(BubbleText(ui->storeText), "Not enough jewels!");
  ui->JamAdd(100);
  ui->VarlanCostumeBuy(500, 5);
  EXPECT_EQ(ui->totaljj, 0);
  // Only costume 5 sends the speed message, and just once: neither costume 1 nor the refused
  // attempt may add an entry.
  EXPECT_EQ(speedBuys, (std::vector<std::string>{"5"}));
  EXPECT_FLOAT_EQ(gm->varlanCosDamage[5], 10.0f);
  EXPECT_FLOAT_EQ(gm->varlanCosDamage[0], 0.0f);
}

}  // namespace
}  // namespace game::testing
