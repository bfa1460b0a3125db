/*
 * Follows monster kills into codex rewards: a kill raises the entry's count in the save record,
 * reaching the goal lights the entry's dot and the panel's, and codexReward pays jewels and moves
 * the entry to its next rank. CodexTest wires two entries by hand in a battle scene, while
 * CodexInTheGame uses the game's own scene. In both the panel stays closed, so entries have to be
 * found and dots lit before their components have woken. The tests write counts and ranks straight
 * into the record to start just short of a goal or on it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "game/economy/uiManger.h"
#include "game/monsters/monsterCodex.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/BattleScene.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

// The battle scene with a codex panel of two entries, a goblin (1) and the golem king (12).
class CodexTest : public BattleScene {
 protected:
  // The callback is stored before Load because ui, goblin and golemKing are filled in by it while
  // the scene is built.
  void SetUp() override {
    BattleScene::SetUp();
    extra = [this](engine::World& w) {
      ui = &w.CreateObject("Canvas").AddComponent<uiManger>();
      ui->codexRedCheck = &w.CreateObject("CodexDot", nullptr, false);
      // The panel starts closed, as in the game: its entries have not woken.
      auto& all = w.CreateObject("All", nullptr, panelShown);
      ui->monsterCodexAll = &all;
      // Listed out of order: entries are found by their number, not their place.
      golemKing = &Entry(w, all, "codex12", codexType::boss);
      goblin = &Entry(w, all, "codex1", codexType::nomal);
    };
    Load();
  }

  // The name matters: the number after its first five characters ties an entry to its slot in the
  // record, so "codex12" goes with monsterReward[12] and monsterRank[12].
  monsterCodex& Entry(engine::World& w, engine::GameObject& all, const std::string& name,
                      codexType kind) {
    auto& o = w.CreateObject(name, &all);
    auto& e = o.AddComponent<monsterCodex>();
    e._codexType = kind;
    // Returns the object rather than its Text, because the entry hides the whole object when it is
    // complete, as the count of a finished boss entry shows.
    auto text = [&](const char* n) {
      auto& t = w.CreateObject(n, &o);
      t.AddComponent<engine::Text>();
      return engine::Handle<engine::GameObject>(&t);
    };
    e.monsterCount = text("Count");
    e.jemRward = text("Jewels");
    e.monsterBuffe = text("Buff");
    // The dot and the done mark start hidden, so a test that finds one active knows the codex
    // turned it on.
    e.redCheck = &w.CreateObject("Red", &o, false);
    e.receiveDone = &w.CreateObject("Done", &o, false);
    for (int i = 0; i < 3; ++i)
      e.rankIcon[static_cast<std::size_t>(i)] = &w.CreateObject("Rank" + std::to_string(i), &o);
    return e;
  }

  // Takes a monster through its real death, so the count moves by the game's own path. It is
  // listed with the spawner before it is activated, gets one frame to start, and then has its
  // health set to zero and MonsterDead called directly, with no hit needed.
  void Kill(const char* kind) {
    gm->gameStart = true;
    engine::GameObject& m = world.Instantiate(*world.FindTemplate(kind));
    spawner->spawnObjList.emplace_back(&m);
    m.SetActive(true);
    Frames(1);
    auto* unit = m.GetComponent<monster>();
    unit->Mhp = 0.0f;
    unit->MonsterDead();
    Frames(1);
  }

  static std::string TextOf(const engine::Handle<engine::GameObject>& o) {
    return o->GetComponent<engine::Text>()->text;
  }

  bool panelShown = false;
  uiManger* ui = nullptr;
  monsterCodex* goblin = nullptr;
  monsterCodex* golemKing = nullptr;
};

TEST_F(CodexTest, TheTwentiethKillLightsBothDotsAndTheClaimMovesToTheNextRank) {
  // One short of the first goal of 20, so a single kill crosses it and the claim made before that
  // kill has to pay nothing.
  record().monsterReward[1] = 19;
  record().Jj() = 0;
  goblin->codexReward();
  EXPECT_EQ(record().Jj(), 0) << "19 kills pay nothing";

  Kill("1_goblin");
  EXPECT_EQ(TextOf(goblin->monsterCount), "20/20");
  EXPECT_TRUE(goblin->redCheck->activeSelf());
  EXPECT_TRUE(ui->codexRedCheck->activeSelf());

  goblin->codexReward();
  EXPECT_EQ(record().Jj(), 10);
  EXPECT_EQ(record().monsterRank[1], 1);
  // The claim uses up the 20 kills and moves the goal on: the first rank paid 10 jewels for 20
  // kills, the next asks 100 kills for 50.
  EXPECT_EQ(TextOf(goblin->monsterCount), "0/100");
  EXPECT_EQ(TextOf(goblin->jemRward), "50");
  EXPECT_FALSE(goblin->redCheck->activeSelf());
  EXPECT_FALSE(ui->codexRedCheck->activeSelf());
}

TEST_F(CodexTest, ACompleteBossEntryAddsCriticalChanceAndStopsCounting) {
  // Rank 5 with 5000 kills is one claim away from the end: it pays 2500 and sets rank 6. As a boss
  // entry it adds 0.5 to the critical chance and nothing to damage.
  record().monsterRank[12] = 5;
  record().monsterReward[12] = 5000;
  record().Jj() = 0;
  golemKing->codexReward();
  EXPECT_EQ(record().Jj(), 2500);
  EXPECT_EQ(record().monsterRank[12], 6);
  EXPECT_FLOAT_EQ(record().MonsterAddCri(), 0.5f);
  EXPECT_FLOAT_EQ(record().MonsterAddDamage(), 0.0f);
  EXPECT_TRUE(golemKing->receiveDone->activeSelf());
  EXPECT_TRUE(golemKing->rankIcon[2]->activeSelf());
  EXPECT_FALSE(golemKing->monsterCount->activeSelf());
  EXPECT_NE(TextOf(golemKing->monsterBuffe).find("\n+0.5%"), std::string::npos);

  // A complete entry neither pays again nor counts further kills, so the jewels stay at 2500 and
  // the count at 0.
  golemKing->codexReward();
  Kill("12_golemKing");
  EXPECT_EQ(record().Jj(), 2500);
  EXPECT_EQ(record().monsterReward[12], 0);
}

// Claiming one entry leaves the panel's dot while another is still to claim.
TEST_F(CodexTest, ThePanelsDotGoesOnlyWithTheLastClaimableEntry) {
  record().monsterReward[1] = 20;
  record().monsterRank[12] = 0;
  record().monsterReward[12] = 20;
  // The counts were written straight into the record, so KillCounted is called for each number to
  // bring the dots up to date.
  monsterCodex::KillCounted(1);
  monsterCodex::KillCounted(12);
  ASSERT_TRUE(ui->codexRedCheck->activeSelf());

  goblin->codexReward();
  EXPECT_EQ(record().monsterRank[1], 1);
  EXPECT_TRUE(ui->codexRedCheck->activeSelf()) << "the golem king is still to claim";
  golemKing->codexReward();
  EXPECT_EQ(record().monsterRank[12], 1);
  EXPECT_FALSE(ui->codexRedCheck->activeSelf());
}

// The game's own scene, whose codex panel has not been opened.
class CodexInTheGame : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    InstallGame(world);
    world.LoadSceneNow("varlan");
    Frames(1);
    ui = uiManger::instance.get();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use these
    // pointers without checking them again.
    ASSERT_TRUE(ui && ui->monsterCodexAll && ui->codexRedCheck);
    ASSERT_FALSE(ui->monsterCodexAll->activeInHierarchy());
  }
  SaveData& record() { return world.FindObjectOfType<CurrentInfo>()->data; }
  uiManger* ui = nullptr;
};

TEST_F(CodexInTheGame, EntriesAreFoundByNumberBeforeThePanelIsFirstOpened) {
  const nlohmann::ordered_json codex = world.liveFigures().Collect()["codex"];
  EXPECT_EQ(codex.size(), ui->monsterCodexAll->ChildCount()) << "every entry is listed";
  ASSERT_NE(monsterCodex::Find(1), nullptr);
  EXPECT_FALSE(ui->codexRedCheck->activeSelf());
  record().monsterReward[1] = 20;  // the 20th goblin kill
  monsterCodex::KillCounted(1);
  EXPECT_TRUE(ui->codexRedCheck->activeSelf());
  // The first result is a snapshot from before the kill, so the figures have to be collected
  // again.
  const nlohmann::ordered_json after = world.liveFigures().Collect()["codex"];
  // Stays false when no entry has number 1, so a missing entry fails the test just as an
  // unclaimable one does.
  bool listed = false;
  for (const auto& entry : after)
    if (entry["num"] == 1) listed = entry["claimable"].get<bool>();
  EXPECT_TRUE(listed);
}

// "codex12" must give 12, not 1, and a name with nothing or no digit after the fifth character
// gives -1, which is no entry's number.
TEST(CodexNumber, IsTheWholeNumberAfterTheFirstFiveCharacters) {
  EXPECT_EQ(monsterCodex::NumberOf("codex7"), 7);
  EXPECT_EQ(monsterCodex::NumberOf("codex12"), 12);
  EXPECT_EQ(monsterCodex::NumberOf("codex"), -1);
  EXPECT_EQ(monsterCodex::NumberOf("codexA"), -1);
}

}  // namespace
}  // namespace game::testing
