/*
 * Drives the shop, the item cards and the quest through timed click scripts, then compares the
 * JSON dumps those runs write with the expected wallet, record and companions. The fixture edits a
 * copy of the content first, so both tests begin with known money and a soldier ready to merge. In
 * the first test one run draws the cards and a second one, scripted from what was drawn, continues
 * from the first one's saved state. The second test looks at the short time in which the cards are
 * still turning over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"
#include "tests/app/HeadlessRun.h"

namespace {

using nlohmann::json;

// The shop, the item cards and the quest played through the interface only, then a day with
// what was drawn and equipped.
class StoreScenario : public castle::testing::HeadlessRun {
 protected:
  // The edits make the outcome independent of luck: the draws are random to the test, but five
  // owned copies of soldier 4 guarantee a merge. The start money of 5000 is the base of the wallet
  // figures expected below, so changing it means changing them too.
  void SetUp() override {
    HeadlessRun::SetUp();
    UseContentCopy([](const std::filesystem::path& content) {
      json settings = Read(content / "settings.json");
      // The long run below lasts 45 and must end on day 2, so the day has to finish well inside
      // that.
      settings["gameManger"]["myTimer"] = 30;
      Write(content / "settings.json", settings);
      json record = Read(content / "start_record.json");
      record["_jj"] = 5000;
      record["soldierBuy"][4] = true;
      record["soldierMerge"][4] = 5;
      Write(content / "start_record.json", record);
    });
  }
  // Gives the name of a pet's entry on the items page, which is part of the path to click: type 0
  // with kind 3 gives "PetG3", any other type "PetS3". The record spells the same pet in lower
  // case, so the test builds that name separately.
  static std::string Card(const json& card) {
    const int kind = card["kind"];
    return (card["type"] == 0 ? "PetG" : "PetS") + std::to_string(kind);
  }
};

// The second script depends on the first run's result: which soldier and which pet to equip is
// only known once the drawn cards have been read.
TEST_F(StoreScenario, DrawnSoldiersAndPetsMergeEquipAndFightAndTheSaveKeepsThem) {
  const std::string store = "Canvas/Store/StorePanel/Window/";
  ASSERT_EQ(Play(6,
                 "0.5 click Canvas/StartPanel\n"
                 "1 click Canvas/Store/StoreButton\n"
                 "1.2 click " +
                     store +
                     "SummonPage/Soldier/Summon11\n"
                     "2.8 dump " +
                     At("soldiers.json") +
                     "\n"
                     "3 click Canvas/Store/DrawResults/Close\n"
                     "3.2 click " +
                     store +
                     "SummonPage/Pet/Summon11\n"
                     "4.8 dump " +
                     At("pets.json") +
                     "\n"
                     "5 click Canvas/Store/DrawResults/Close\n"
                     "5.2 click " +
                     store + "Close\n"),
            castle::kExitOk)
      << err.str();
  // Dumped at 2.8, before the results are closed at 3; the next summon puts its own cards in the
  // same place, so each draw needs its own dump.
  const json soldiers = Read(dir / "soldiers.json");
  const json drawnSoldiers = soldiers["live"]["draw"]["cards"];
  ASSERT_EQ(drawnSoldiers.size(), 11u);
  EXPECT_FALSE(soldiers["live"]["draw"]["soldierBuying"]) << "the reveal has ended";
  const json pets = Read(dir / "pets.json");
  const json drawnPets = pets["live"]["draw"]["cards"];
  // Has to stop the test on failure, because the first of these cards is used below as the pet to
  // equip.
  ASSERT_EQ(drawnPets.size(), 11u);
  // Two summons of eleven at 1000 each: 5000 - 1000 - 1000 = 3000.
  EXPECT_EQ(pets["live"]["wallet"]["totaljj"], 3000);
  // Counts after both draws, with drawn duplicates already added to the five copies from the start
  // record. They are the baseline for the merge, so the test needs no fixed counts.
  const json copies = pets["record"]["soldierMerge"];
  // One soldier summon and one pet summon leave these two counters at 1 each, although each summon
  // gave eleven cards.
  EXPECT_EQ(pets["record"]["AchievePoint"][6], 1);
  EXPECT_EQ(pets["record"]["AchievePoint"][7], 1);

  // Five copies of soldier 4 become one of soldier 5; the best soldier owned is then equipped.
  int best = 5;
  // Starting from 5 covers a draw with nothing better than the merged soldier. With cards up to
  // kind 3 the script equips soldier 5; with a kind 7 among them it equips soldier 7.
  for (const json& card : drawnSoldiers)
    best = std::max(best, card["kind"].get<int>());
  const json pet = drawnPets[0];
  const std::string items = "Canvas/ItemsButton/ItemsPanel/";
  // The order matters: the merge comes before the equip, since soldier 5 may exist only because of
  // it. The costume button is pressed twice, and the record must then show the costume as both
  // bought and worn. The quest box is switched off 0.02 after the claim, to show that the payment
  // does not need the box to stay open.
  ASSERT_EQ(Play(45,
                 "0.5 click Canvas/StartPanel\n"
                 "1 click Canvas/ItemsButton\n"
                 "1.2 click " +
                     items +
                     "SoldierPage/Soldier4/Info\n"
                     "1.4 click Canvas/Store/DetailPanel/SoldierBack/soldier4/Merge\n"
                     "1.6 click Canvas/Store/DetailPanel/Close\n"
                     "1.8 click " +
                     items + "SoldierPage/Soldier" + std::to_string(best) +
                     "/Equip\n"
                     "2 click " +
                     items +
                     "PetTab\n"
                     "2.2 click " +
                     items + "PetPage/" + Card(pet) +
                     "/Equip\n"
                     "2.4 click " +
                     items +
                     "Close\n"
                     "2.6 click Canvas/Store/StoreButton\n"
                     "2.8 click " +
                     store +
                     "CostumeTab\n"
                     "3 click " +
                     store +
                     "CostumePage/varlan_1/Button\n"
                     "3.2 click " +
                     store +
                     "CostumePage/varlan_1/Button\n"
                     "3.4 click " +
                     store +
                     "Close\n"
                     "3.6 toggle Canvas/AutoAttack on\n"
                     "3.8 toggle Canvas/QuestButton on\n"
                     "4 click Canvas/QuestButton/QuestBox/Claim\n"
                     "4.02 toggle Canvas/QuestButton off\n"
                     "5 dump " +
                     At("equipped.json") + "\n" + "20 dump " + At("fighting.json") + "\n"),
            castle::kExitOk)
      << err.str();
  const json equipped = Read(dir / "equipped.json");
  const json& record = equipped["record"];
  // With 6 copies of soldier 4 and 2 of soldier 5 after the draws, the merge must leave 1 and 3.
  EXPECT_EQ(record["soldierMerge"][4], copies[4].get<int>() - 5);
  EXPECT_EQ(record["soldierMerge"][5], copies[5].get<int>() + 1);
  EXPECT_EQ(record["soldierName"], "soldier" + std::to_string(best));
  const std::string petName =
      (pet["type"] == 0 ? "petg" : "pets") + std::to_string(pet["kind"].get<int>());
  // Ground and sky pets have separate slots, so the card's type decides which field holds the
  // name; the live companions below are split the same way.
  EXPECT_EQ(record[pet["type"] == 0 ? "petDownName" : "petUpName"], petName);
  EXPECT_TRUE(record["varlanCostumeBuy"][1]);
  EXPECT_EQ(record["varlanCoustumeName"], "varlan_1");
  EXPECT_TRUE(record["AchieveDone"][5]);
  EXPECT_EQ(equipped["live"]["quest"]["kind"], 0);
  EXPECT_EQ(equipped["live"]["wallet"]["totaljj"], 3000 - 300 + 200)
      << "the quest pays although its box closed at once";

  // The day is played with them in the field, and won.
  const json fighting = Read(dir / "fighting.json")["live"]["companions"];
  EXPECT_EQ(fighting["soldier"]["name"], "soldier" + std::to_string(best)) << fighting.dump();
  const json& shownPet = fighting[pet["type"] == 0 ? "petGround" : "petSky"];
  EXPECT_EQ(shownPet["name"], petName) << fighting.dump();
  EXPECT_TRUE(shownPet["attackStart"]) << fighting.dump();
  // No dump command in the script asks for this file; the run itself leaves it, with the state at
  // its end.
  const json end = Read(dir / "end.json");
  EXPECT_EQ(end["record"]["_day"], 2);

  engine::Log log;
  log.SetEchoToStderr(false);
  // Reads the save through the game's own loader, so these checks cover what a later start would
  // get and not just what the dumps showed.
  const auto onDisk = game::SaveSystem::LoadGame(dir / "data" / "currentinfo.dat", log);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->soldierMerge[5], copies[5].get<int>() + 1);
  // When no drawn card beats soldier 5, this also shows that merging marks the result as owned.
  EXPECT_TRUE(onDisk->soldierBuy[static_cast<std::size_t>(best)]);
  EXPECT_EQ(onDisk->soldierName, "soldier" + std::to_string(best));
  EXPECT_EQ(pet["type"] == 0 ? onDisk->petDownName : onDisk->petUpName, petName);
  EXPECT_TRUE(onDisk->varlanCostumeBuy[1]);
  EXPECT_EQ(onDisk->varlanCoustumeName, "varlan_1");
  // The same 2900 as right after the quest, 3000 - 300 + 200, so the day played since then has not
  // changed the balance.
  EXPECT_EQ(onDisk->Jj(), 2900);
}

}  // namespace

namespace {

// A summon of eleven in the real scene: while its cards turn over, OK and the buy-again buttons
// cannot be pressed at all, and the tap that skips the reveal buys nothing.
TEST_F(StoreScenario, ATapDuringTheRevealShowsEveryCardAndTheButtonsComeOnlyAfter) {
  const std::string results = "Canvas/Store/DrawResults/";
  const std::string draw =
      "0.5 click Canvas/StartPanel\n"
      "1 click Canvas/Store/StoreButton\n"
      "1.2 click Canvas/Store/StorePanel/Window/SummonPage/Soldier/Summon11\n";
  // Each button needs a run of its own, because a refused click decides the exit code of the whole
  // run.
  for (const std::string button : {"SoldierAgain1", "SoldierAgain11", "Close"}) {
    EXPECT_EQ(Play(2, draw + "1.4 click " + results + button + "\n"), castle::kExitUsage) << button;
    EXPECT_NE(err.str().find("is hidden"), std::string::npos) << err.str();
  }
  // The skip at 1.45 lies between two dumps, so the state before and after it can be compared; the
  // buy-again click waits until the skip has shown all cards.
  ASSERT_EQ(Play(3, draw + "1.4 dump " + At("revealing.json") + "\n1.45 click " + results +
                        "Skip\n1.5 dump " + At("skipped.json") + "\n1.6 click " + results +
                        "SoldierAgain1\n2.5 dump " + At("again.json") + "\n"),
            castle::kExitOk)
      << err.str();
  const json revealing = Read(dir / "revealing.json")["live"];
  EXPECT_TRUE(revealing["draw"]["revealing"]);
  EXPECT_LT(revealing["draw"]["shownCards"], 11);
  const json skipped = Read(dir / "skipped.json")["live"];
  EXPECT_FALSE(skipped["draw"]["revealing"]);
  EXPECT_EQ(skipped["draw"]["shownCards"], 11);
  // 5000 less one summon of eleven at 1000. It also shows that the three refused runs above left
  // nothing spent behind.
  EXPECT_EQ(skipped["wallet"]["totaljj"], 4000) << "the skipping tap bought nothing";
  const json again = Read(dir / "again.json")["live"];
  // A single summon costs 100, so 4000 becomes 3900, and its one card replaces the eleven.
  EXPECT_EQ(again["wallet"]["totaljj"], 3900) << "once shown, the button buys one more";
  EXPECT_EQ(again["draw"]["shownCards"], 1);

  // The back key during the reveal leaves the results and the shop, as OK would.
  ASSERT_EQ(Play(2, draw + "1.3 dump " + At("paid.json") + "\n1.4 key back\n1.5 dump " +
                        At("back.json") + "\n"),
            castle::kExitOk)
      << err.str();
  const json back = Read(dir / "back.json")["live"];
  EXPECT_FALSE(back["draw"]["revealing"]);
  EXPECT_EQ(back["draw"]["shownCards"], 0);
  // An empty array, which is not equal to a JSON null: the list must be there and name no open
  // panel.
  EXPECT_EQ(back["panels"]["open"], json::array());
  // Compared with a dump of the same run instead of a fixed sum, because purchases of the run
  // before may carry over.
  EXPECT_EQ(back["wallet"]["totaljj"], Read(dir / "paid.json")["live"]["wallet"]["totaljj"]);
}

}  // namespace
