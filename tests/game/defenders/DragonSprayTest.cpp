#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/defenders/pet.h"
#include "game/defenders/player.h"
#include "game/flow/gameManger.h"
#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

// The game's own scene with its real pets, sprays and hit boxes; only the equipped dragon hurts
// (the archer is off the wall and the knight does not swing), and one goblin stands still in
// front of the gate as the knight's target.
class DragonSpray : public GameWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  static constexpr float kHealth = 1.0e6f;

  void SetUp() override {
    GameWorld::SetUp();
    InstallGame(world);
    world.LoadSceneNow("varlan");
    Frames(1);
    gm = gameManger::instance.get();
    ASSERT_TRUE(gm);
    world.Find("Heroes/thomas")->SetActive(false);
    world.Find("Heroes/varlan")->GetComponent<player>()->autoAttack = false;
    for (std::size_t kind = 6; kind <= 8; ++kind)
      record().petUp_Level[kind] = 10;
  }
  SaveData& record() { return world.FindObjectOfType<CurrentInfo>()->data; }

  // A monster of the real template at x; a standing one is held where it is put.
  monster& Monster(const std::string& kind, float x, bool walks) {
    engine::GameObject& copy = world.Instantiate(*world.FindTemplate(kind));
    copy.transform().SetPosition({x, 0.0f});
    spawnManger::instance->spawnObjList.emplace_back(&copy);
    copy.SetActive(true);
    monster& m = *copy.GetComponent<monster>();
    Frames(1);  // started: its health and pace are set from the day
    if (!walks) m.speed = m._speed = 0.0f;
    m.Mhp = kHealth;
    return m;
  }

  gameManger* gm = nullptr;
};

// Every attack on a monster that stands within the dragon's reach, the first included, sprays
// it: the spray's ticks land through the whole attack, whether the monster stands at the edge of
// the reach or right under the dragon's head, and whatever its size. The monsters that walk stand
// once they reach the gate. The poison a spray lays is left out: only the spray's own ticks count.
TEST_P(DragonSpray, EveryAttackLandsOnTheMonsterItIsAimedAt) {
  struct Case {
    const char* kind;
    float x;
    bool walks;
    float dragonX = -3.0f;  // by the gate; from the far side it faces left
  };
  const char* dragonName = GetParam();
  gm->PetOnOff(dragonName);
  Frames(1);
  pet& dragon = *world.Find(std::string("Companions/PetsSky/") + dragonName)->GetComponent<pet>();
  ASSERT_TRUE(dragon.fireSpray);
  for (const Case& c : {Case{"1_goblin", 0.5f, false}, Case{"7_skeleton", 0.5f, false},
                        Case{"4_wolf", 0.5f, false}, Case{"12_golemKing", 0.5f, false},
                        Case{"1_goblin", -1.0f, true}, Case{"7_skeleton", -1.0f, true},
                        Case{"4_wolf", -1.0f, true}, Case{"7_skeleton", 0.0f, false, 1.5f}}) {
    SCOPED_TRACE(std::string(dragonName) + " on " + c.kind + (c.walks ? " at the gate" : ""));
    // At its start, rested.
    dragon.gameObject().SetActive(false);
    dragon.transform().SetPosition({c.dragonX, dragon.transform().Position().y});
    dragon.gameObject().SetActive(true);
    monster& target = Monster(c.kind, c.x, c.walks);
    gm->gameStart = true;
    auto standing = [&] { return !c.walks || target.moveStop; };
    std::vector<int> ticks;  // per attack begun while the monster stands
    bool spraying = dragon.fireSpray->activeSelf();
    for (int frame = 0; frame < 9 * 60; ++frame) {
      target.posionSprayAttack = false;
      const float hp = target.Mhp;
      Frames(1);
      const bool now = dragon.fireSpray->activeSelf();
      if (now && !spraying && standing()) ticks.push_back(0);
      if (target.Mhp < hp && now && !ticks.empty()) ++ticks.back();
      spraying = now;
    }
    EXPECT_GE(ticks.size(), 2u);
    // The last attack may be cut short by the end of the window.
    for (std::size_t i = 0; i + 1 < ticks.size(); ++i)
      EXPECT_GE(ticks[i], 5) << "attack " << i;
    gm->gameStart = false;
    spawnManger::instance->GetDeadMonster(target.gameObject());
    Frames(1);
  }
}

// The fire, ice and poison dragons.
INSTANTIATE_TEST_SUITE_P(SkyDragons, DragonSpray, ::testing::Values("pets6", "pets7", "pets8"));

}  // namespace
}  // namespace game::testing
