/*
 * Drives the quest box through draws, progress and claims on the economy scene, then checks the
 * parser of the quest catalogue without a scene. A scene test loads an edited save, redraws a
 * quest or sets its progress by hand, and reads back the save record, the box's texts and the
 * jewel counter. In the record, nowAchieve holds the kind at index 0 and the level at index 1,
 * where -1 marks an empty slot; AchievePoint and AchieveDone are indexed by kind. Progress has to
 * be set before JemAddAchieveChange, which refuses a claim short of its target.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/persistence/SaveSystem.h"
#include "tests/game/economy/QuestScene.h"

namespace game::testing {
namespace {

using Quest = QuestScene;

TEST_F(Quest, OnTheFirstDayTheAutoAttackQuestComesFirstAndKillsFollowIt) {
  LoadQuest();
  // Kind 5 comes at level 1, which pays 200 jewels: a level pays 100 times one more than itself,
  // so level 0 gives 100 and level 4 gives 500.
  EXPECT_EQ(record().nowAchieve, (std::vector<std::int32_t>{5, 1}));
  EXPECT_EQ(Reward(), "+200");
  EXPECT_EQ(TextOf(quest->AchieveNum), "0/1");
  // Further draws must not move past kind 5 while it is unclaimed, or the opening quest could be
  // skipped by chance.
  for (int i = 0; i < 5; ++i) {
    Redraw(1);
    EXPECT_EQ(record().nowAchieve[0], 5);
  }
  // One point reaches the target of 1. The claim then marks the kind done, clears its points and
  // draws kind 0 as the successor.
  record().AchievePoint[5] = 1;
  quest->JemAddAchieveChange();
  EXPECT_TRUE(record().AchieveDone[5]);
  EXPECT_EQ(record().nowAchieve[0], 0);
  EXPECT_EQ(record().AchievePoint[5], 0);
}

TEST_F(Quest, LevelsFollowTheDay) {
  // Kind 5 is marked done beforehand, since it would otherwise take each early draw and hide the
  // other kinds.
  LoadQuest([](SaveData& d) { d.AchieveDone[5] = true; });
  for (int i = 0; i < 40; ++i) {
    Redraw(3);
    // Kinds above 4 are left out because some of them have a level of their own whatever the day;
    // kind 5, for one, stays at level 1 where day 3 gives level 0.
    if (record().nowAchieve[0] > 4) continue;
    EXPECT_EQ(record().nowAchieve[1], 0);
    EXPECT_EQ(Reward(), "+100");
  }
  const struct {
    int kind;
    int level;
  } fixed[] = {{13, 2}, {14, 3}, {15, 4}, {5, 1}, {16, 1}, {19, 1}};
  // Days far apart show that the level of these kinds does not depend on the day.
  for (const auto& c : fixed) {
    for (int day : {1, 30, 999})
      EXPECT_EQ(quest->QuestLevel(c.kind, day), c.level) << c.kind;
  }
  EXPECT_EQ(Achieve::Reward(4), 500);
  // On day 60 the level of kind 2 is random. The set drops repeats, so the comparison proves both
  // that each of the five levels turns up and that no other value does.
  std::set<int> seen;
  for (int i = 0; i < 200; ++i)
    seen.insert(quest->QuestLevel(2, 60));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(Quest, GatedKindsWaitForTheirDay) {
  LoadQuest([](SaveData& d) { d.AchieveDone[5] = true; });
  bool sixteenOnDayOne = false;
  // Each seed starts another reproducible series of draws: 30 seeds, 19 days and 5 draws a day
  // make 2,850 draws, so a kind let in too early is likely to show up.
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    world.random().Seed(seed);
    for (int day = 1; day < 20; ++day) {
      for (int i = 0; i < 5; ++i) {
        Redraw(day);
        const int kind = record().nowAchieve[0];
        EXPECT_NE(kind, 17) << "seed " << seed << ", day " << day;
        EXPECT_GE(day, Achieve::DayGate(kind)) << "kind " << kind << ", day " << day;
        // Gathered over all draws, because no single draw has to give kind 16; the test only needs
        // it to be possible on day 1.
        sixteenOnDayOne |= day == 1 && kind == 16;
      }
    }
  }
  EXPECT_TRUE(sixteenOnDayOne);
}

TEST_F(Quest, WhenEveryCandidateIsDoneOrClosedTheKillQuestIsDrawn) {
  LoadQuest([](SaveData& d) {
    d.AchieveDone[5] = true;
    d.AchieveDone[6] = true;
  });
  // None of the three can be drawn on day 2: 6 is done, and 17 and 12 are not open yet. Kind 0 is
  // not in the list, so getting it shows that it is a fallback and not a candidate.
  quest->aListNum = {6, 17, 12};
  Redraw(2);
  EXPECT_EQ(record().nowAchieve, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(Quest, ClaimingPaysOnlyAReachedTargetAndOnlyOneTimeKindsAreDone) {
  LoadQuest([](SaveData& d) {
    d.AchieveDone[5] = true;
    // Kind 3 at level 0 starts without progress, so the first claim has to be refused and leave
    // the quest in its slot.
    d.nowAchieve = {3, 0};
  });
  const int jewels = ui->totaljj;
  quest->JemAddAchieveChange();
  EXPECT_EQ(BubbleText(ui->thomasText), "Quest not complete yet!");
  EXPECT_EQ(record().nowAchieve, (std::vector<std::int32_t>{3, 0}));
  // Leaves time for a delayed payment, which a check made straight after the claim would miss.
  Seconds(1.0);
  EXPECT_EQ(ui->totaljj, jewels);

  // Target is read while kind 3 is still the current quest; after the claim it would belong to the
  // next one.
  record().AchievePoint[3] = quest->Target();
  quest->RewardDoneCheck();
  EXPECT_TRUE(Shown(quest->rewardEffect));
  quest->JemAddAchieveChange();
  // Kind 3 is repeatable: its points go back to 0 but it is not marked done, so it can be drawn
  // again.
  EXPECT_FALSE(record().AchieveDone[3]);
  EXPECT_EQ(record().AchievePoint[3], 0);
  EXPECT_NE(record().nowAchieve[1], -1);
}

// Starts from 1,000 jewels with the box open, so that each 300-jewel claim can be followed through
// the record, the file and the counter.
class QuestClaims : public QuestScene {
 protected:
  void SetUp() override {
    QuestScene::SetUp();
    LoadQuest([](SaveData& d) {
      d.AchieveDone[5] = true;
      d.Jj() = 1000;
    });
    quest->QuestBoxOnOff(true);
  }
  // Makes a level-2 kill quest (300 jewels) claimable and claims it.
  void Claim() {
    // The quest is written straight into the slot to bypass the random draw; 500 points are enough
    // for kind 0 at level 2.
    record().nowAchieve = {0, 2};
    record().AchievePoint[0] = 500;
    quest->JemAddAchieveChange();
  }
  // Reads the file and not the record in memory, so a match proves that the claim was written. A
  // save that does not load gives -1, which no expected balance equals.
  int SavedJewels() {
    const auto saved = SaveSystem::LoadGame(SaveSystem::SavePath(*platform), world.log());
    return saved ? saved->Jj() : -1;
  }
};

TEST_F(QuestClaims, AClaimIsCreditedAndSavedAtOnceAndTheCounterClimbsToIt) {
  Claim();
  // Closing the box straight after the claim must not cancel the credit or the climb.
  quest->QuestBoxOnOff(false);
  EXPECT_EQ(record().Jj(), 1300);
  EXPECT_EQ(ui->totaljj, 1300);
  EXPECT_EQ(SavedJewels(), 1300) << "a quit now loses nothing";
  EXPECT_EQ(record().nowAchieve[1], 0) << "the next quest is drawn";
  // The balance is already 1,300 while the text still shows the old one; 0.31 s later it has
  // climbed 60 of the 300.
  EXPECT_EQ(TextOf(ui->Totaljj), "1,000");
  Seconds(0.31);
  EXPECT_EQ(TextOf(ui->Totaljj), "1,060");
  Seconds(1.0);
  EXPECT_EQ(TextOf(ui->Totaljj), "1,300");
}

TEST_F(QuestClaims, ClaimsInQuickSuccessionEachPayInFull) {
  // The gaps place the second claim at different points of the first climb, from no time at all to
  // a full second. Each round must end at 1,000 + 300 + 300 = 1,600.
  for (double gap : {0.0, 0.1, 0.32, 0.45, 1.0}) {
    SCOPED_TRACE(gap);
    // Puts the balance back for the next round; DuengonCoinAdd then brings the interface in line
    // with the record.
    record().Jj() = 1000;
    ui->DuengonCoinAdd();
    Claim();
    Seconds(gap);
    Claim();
    EXPECT_EQ(record().Jj(), 1600);
    EXPECT_EQ(SavedJewels(), 1600);
    Seconds(1.0);
    EXPECT_EQ(ui->totaljj, 1600);
    EXPECT_EQ(TextOf(ui->Totaljj), "1,600");
  }
}

TEST_F(QuestClaims, JewelsSpentWhileTheCounterClimbsStaySpent) {
  Claim();
  Seconds(0.32);
  // The climb must not write its end value of 1,300 over the spending: 1,000 + 300 - 200 leaves
  // 1,100.
  ui->JamAdd(-200);  // a draw paid during the climb
  Seconds(1.0);
  EXPECT_EQ(record().Jj(), 1100);
  EXPECT_EQ(TextOf(ui->Totaljj), "1,100");
}

TEST_F(Quest, PurchasesCountOnlyForTheActiveRepeatableQuest) {
  LoadQuest([](SaveData& d) {
    d.AchieveDone[5] = true;
    d.nowAchieve = {2, 0};
    d.Jc() = 1000;
  });
  // Two upgrades count as two steps for kind 2, the active quest. The soldier upgrade below leaves
  // kind 3 at 0, as that kind is not active.
  ui->_Upgrade(0, {});
  ui->_Upgrade(1, {});
  EXPECT_EQ(record().AchievePoint[2], 2);
  EXPECT_EQ(TextOf(quest->AchieveNum), "2/5");
  ui->SoldierUpgrade(0, {});
  EXPECT_EQ(record().AchievePoint[3], 0);
}

TEST(QuestCatalogue, ABrokenCatalogueIsRefusedWithTheEntryNamed) {
  // Builds a catalogue of equal entries. The points go in as raw JSON, so a case can pass a list
  // that breaks the rules.
  auto items = [](int count, const std::string& points) {
    std::string text = "{\"achieveList\": [";
    for (int i = 0; i < count; ++i)
      text += std::string(i ? "," : "") + "{\"name\": \"q\", \"achievePoint\": " + points + "}";
    return text + "]}";
  };
  // Each text breaks one rule. As the entries of a text are equal, the first one is at fault and
  // the message names entry 0.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {items(21, "[1, 1, 1, 1, 1]"), "\"achieveList\" holds more than 20 kinds"},
      {items(20, "[1, 0, 1, 1, 1]"), "entry 0: every target must be above 0"},
      {items(20, "[1, 1, 1, 1]"), "entry 0: needs a target for each of levels 0 to 4"},
      {items(1, "[1, -3, 1, 1, 1]"), "entry 0: every target must be above 0"},
      {items(1, "[1, 1.5, 1, 1, 1]"), "entry 0: targets must be whole numbers"},
      {"[]", "not a JSON object"},
  };
  for (const auto& c : cases) {
    AchieveList list;
    EXPECT_EQ(ParseAchieveList(c.text, list), c.error) << c.text;
  }
  // Kind 13 is always given level 2, so it needs three targets.
  std::string text = "{\"achieveList\": [";
  // Entries 5 to 12 pass with two targets, so the first to be refused is entry 13, whose level 2
  // would read a third target.
  for (int i = 0; i < 14; ++i)
    text += std::string(i ? "," : "") +
            "{\"name\": \"q\", \"achievePoint\": " + (i < 5 ? "[1,1,1,1,1]" : "[1,1]") + "}";
  AchieveList list;
  EXPECT_EQ(ParseAchieveList(text + "]}", list),
            "entry 13: needs a target for each of levels 0 to 2");
}

TEST(QuestCatalogue, TheDrawableKindsMustBeKindsOfTheCatalogue) {
  // Six entries make kinds 0 to 5 known. Kind 5 gets by with two targets because its level is 1.
  AchieveList list;
  ASSERT_EQ(ParseAchieveList(
                "{\"achieveList\": [" + std::string("{\"name\":\"a\",\"achievePoint\":[1,1,1,1,1]},"
                                                    "{\"name\":\"b\",\"achievePoint\":[1,1,1,1,1]},"
                                                    "{\"name\":\"c\",\"achievePoint\":[1,1,1,1,1]},"
                                                    "{\"name\":\"d\",\"achievePoint\":[1,1,1,1,1]},"
                                                    "{\"name\":\"e\",\"achievePoint\":[1,1,1,1,1]},"
                                                    "{\"name\":\"f\",\"achievePoint\":[1,1]}]}"),
                list),
            "");
  EXPECT_EQ(CheckDrawableKinds({0, 5}, list), "");
  // The three refusals differ: 20 lies outside the range of kinds, 7 is in range but missing from
  // this catalogue, and 21 entries are too many even though each is a valid kind.
  EXPECT_EQ(CheckDrawableKinds({0, 20}, list), "\"aListNum\": 20 is no quest kind (0 to 19)");
  EXPECT_EQ(CheckDrawableKinds({7}, list), "\"aListNum\": kind 7 has no entry in the catalogue");
  EXPECT_EQ(CheckDrawableKinds(std::vector<std::int32_t>(21, 0), list),
            "\"aListNum\" holds more than 20 entries");
}

}  // namespace
}  // namespace game::testing
