#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "game/defenders/player.h"
#include "game/flow/gameManger.h"
#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

// The game's own scene with its real soldiers, projectiles and skills. Only the soldier hurts:
// the archer is off the wall and the knight does not swing. No blow is critical, so that what a
// soldier deals depends on its kind alone.
class SoldierFamilies : public GameWorld {
 protected:
  static constexpr float kHealth = 1.0e6f;
  static constexpr int kLevel = 10;
  // Rains and volleys fall at random places: each figure is the mean of a few seeds.
  static constexpr std::uint64_t kSeeds = 5;

  void SetUp() override {
    GameWorld::SetUp();
    InstallGame(world);
  }
  SaveData& record() { return world.FindObjectOfType<CurrentInfo>()->data; }

  // What soldier n deals in 15 s to one goblin held where it stands, in range.
  float DamageIn15Seconds(int n, std::uint64_t seed) {
    world.random().Seed(seed);
    world.LoadSceneNow("varlan");
    Frames(1);
    gameManger& gm = *gameManger::instance;
    world.Find("Heroes/thomas")->SetActive(false);
    world.Find("Heroes/varlan")->GetComponent<player>()->autoAttack = false;
    record().MonsterAddCri() = -100.0f;
    record().soldierLevel[static_cast<std::size_t>(n)] = kLevel;
    gm.SoldierOnOff("soldier" + std::to_string(n));
    Frames(1);

    const engine::Vec2 at{1.0f, 0.0f};
    engine::GameObject& goblin = world.Instantiate(*world.FindTemplate("1_goblin"));
    goblin.transform().SetPosition(at);
    spawnManger::instance->spawnObjList.emplace_back(&goblin);
    goblin.SetActive(true);
    Frames(1);
    monster& m = *goblin.GetComponent<monster>();
    m.speed = m._speed = 0.0f;
    m.Mhp = kHealth;
    gm.gameStart = true;
    for (int frame = 0; frame < 15 * 60; ++frame) {
      Frames(1);
      // Knock-backs would carry it out of range.
      goblin.transform().SetPosition({at.x, goblin.transform().Position().y});
    }
    return kHealth - m.Mhp;
  }
};

// Kind n is of family n % 7 and tier n / 7: within a family a higher tier is never weaker.
TEST_F(SoldierFamilies, AHigherTierDealsAtLeastAsMuchAsTheTierBelow) {
  for (int family = 0; family < 7; ++family) {
    std::array<float, 3> dealt{};
    for (int tier = 0; tier < 3; ++tier)
      for (std::uint64_t seed = 1; seed <= kSeeds; ++seed)
        dealt[static_cast<std::size_t>(tier)] +=
            DamageIn15Seconds(family + 7 * tier, seed) / kSeeds;
    EXPECT_GT(dealt[0], 0.0f) << "family " << family;
    EXPECT_GE(dealt[1], dealt[0]) << "family " << family;
    EXPECT_GE(dealt[2], dealt[1]) << "family " << family;
  }
}

}  // namespace
}  // namespace game::testing
