#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/defenders/player.h"
#include "game/flow/gameManger.h"
#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

// The game's own scene with its real effects and hit boxes, the archer off the wall so that only
// the knight strikes, and goblins of the real template held where they are placed.
class StunStrike : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    InstallGame(world);
    world.LoadSceneNow("varlan");
    Frames(1);
    gm = gameManger::instance.get();
    spawner = spawnManger::instance.get();
    knight = world.Find("Heroes/varlan")->GetComponent<player>();
    ASSERT_TRUE(gm && spawner && knight);
    world.Find("Heroes/thomas")->SetActive(false);
    record().MonsterAddCri() = -100.0f;  // no critical blow: every blow weighs the same
    knight->autoAttack = false;
    gm->gameStart = true;
    Seconds(0.2);
  }
  static constexpr float kHealth = 1.0e6f;
  SaveData& record() { return world.FindObjectOfType<CurrentInfo>()->data; }

  monster& Goblin(float x) {
    engine::GameObject& copy = world.Instantiate(*world.FindTemplate("1_goblin"));
    copy.transform().SetPosition({x, knight->transform().Position().y});
    spawner->spawnObjList.emplace_back(&copy);
    copy.SetActive(true);
    monster& m = *copy.GetComponent<monster>();
    Frames(1);                  // started: its health is set from the day
    m.speed = m._speed = 0.0f;  // it stands where it is put, whatever its clips say
    m.Mhp = kHealth;
    return m;
  }
  // What one blow of the strike takes from a goblin: a blow given by hand to one far away.
  float OneBlow() {
    monster& probe = Goblin(knight->transform().Position().x + 8.0f);
    auto& strike = world.CreateObject("strike");
    strike.SetTag("skill02");
    strike.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    const float before = probe.Mhp;
    probe.OnTriggerEnter2D(*strike.GetComponent<engine::BoxCollider2D>());
    return before - probe.Mhp;
  }

  gameManger* gm = nullptr;
  spawnManger* spawner = nullptr;
  player* knight = nullptr;
};

// One press: every goblin in the area takes one blow and a goblin that walks in once the area
// has closed takes none, while the strike's picture still shows.
TEST_F(StunStrike, OnePressGivesEachMonsterInTheAreaOneBlow) {
  const float blow = OneBlow();
  ASSERT_GT(blow, 0.0f);
  const float x = knight->transform().Position().x;
  std::vector<monster*> inArea;
  for (const float dx : {-0.6f, 0.0f, 0.4f, 0.9f})
    inArea.push_back(&Goblin(x + dx));
  monster& late = Goblin(x + 5.0f);
  Frames(2);

  knight->SkillClick("varlanSkill02");
  Seconds(0.5);  // the area has opened and closed again
  ASSERT_FALSE(knight->SkillCollider->activeSelf());
  late.transform().SetPosition({x + 0.2f, knight->transform().Position().y});
  Seconds(1.0);

  for (std::size_t i = 0; i < inArea.size(); ++i)
    EXPECT_FLOAT_EQ(kHealth - inArea[i]->Mhp, blow) << "goblin " << i;
  EXPECT_FLOAT_EQ(late.Mhp, kHealth) << "the picture strikes no one";
}

}  // namespace
}  // namespace game::testing
