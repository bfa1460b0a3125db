#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "game/defenders/pet.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

using CompanionPlaces = GameWorld;

struct Orders {
  int lowest = INT_MAX;
  int highest = INT_MIN;
};

Orders DrawOrders(const engine::GameObject& o) {
  Orders out;
  for (const auto* s : o.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    if (s->sortingLayerName != "Heroes") continue;
    out.lowest = std::min(out.lowest, s->sortingOrder);
    out.highest = std::max(out.highest, s->sortingOrder);
  }
  return out;
}

float X(const engine::GameObject& o) {
  return o.transform().Position().x;
}
float Y(const engine::GameObject& o) {
  return o.transform().Position().y;
}

// On the wall the soldier keeps a body's width from the archer and his bow. On the ground the
// ground pet walks nearer the player than the knight and is drawn over him, the sky pet behind
// him, so the knight is never hidden; the sky pet flies low enough to reach a walking monster.
TEST_F(CompanionPlaces, EveryCompanionStandsClearOfTheHeroes) {
  InstallGame(world);
  world.LoadSceneNow("varlan");
  const engine::GameObject* archer = world.Find("Heroes/thomas");
  const engine::GameObject* knight = world.Find("Heroes/varlan");
  const engine::GameObject* spawner = world.Find("Battlefield/Spawner");
  ASSERT_TRUE(archer && knight && spawner);
  const Orders knightOrders = DrawOrders(*knight);

  const engine::GameObject* soldiers = world.Find("Companions/Soldiers");
  ASSERT_NE(soldiers, nullptr);
  for (std::size_t i = 0; i < soldiers->ChildCount(); ++i) {
    const engine::GameObject& s = soldiers->Child(i);
    EXPECT_GE(std::abs(X(s) - X(*archer)), 0.8f) << s.name();
  }
  for (const char* group : {"Companions/PetsGround", "Companions/PetsSky"}) {
    const engine::GameObject* pets = world.Find(group);
    ASSERT_NE(pets, nullptr) << group;
    ASSERT_GT(pets->ChildCount(), 0u) << group;
    for (std::size_t i = 0; i < pets->ChildCount(); ++i) {
      const engine::GameObject& p = pets->Child(i);
      const Orders orders = DrawOrders(p);
      if (std::string(group).ends_with("Ground")) {
        EXPECT_LT(Y(p), Y(*knight)) << p.name();
        EXPECT_GT(orders.lowest, knightOrders.highest) << p.name();
      } else {
        EXPECT_GT(Y(p), Y(*knight) + 0.5f) << p.name();
        EXPECT_LT(Y(p) - Y(*spawner), pet::kReach) << p.name();
        EXPECT_LT(orders.highest, knightOrders.lowest) << p.name();
      }
    }
  }
}

}  // namespace
}  // namespace game::testing
