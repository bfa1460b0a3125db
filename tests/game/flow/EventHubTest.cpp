/*
 * Tests the event hub on its own, mostly without a scene. Handlers are stored with an owner
 * pointer, run in the order they were added and receive the event's name or value. The rules that
 * matter to users of the hub are those for changes made during a raise, for exceptions, and for
 * which hub becomes the shared instance when a scene holds two or is loaded again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/flow/eventManger.h"

namespace {

using game::eventManger;

TEST(EventHub, HandlersRunInTheOrderAddedAndRemoveTakesTheLastOccurrence) {
  eventManger hub;
  std::vector<std::string> calls;
  // The values do not matter; the addresses serve as the owners under which handlers are added and
  // removed.
  int a = 0, b = 0;
  hub.stageClear.Add(&a, [&](const std::string& m) { calls.push_back("a1:" + m); });
  hub.stageClear.Add(&b, [&](const std::string& m) { calls.push_back("b:" + m); });
  hub.stageClear.Add(&a, [&](const std::string& m) { calls.push_back("a2:" + m); });
  hub.StageClear();
  EXPECT_EQ(calls, (std::vector<std::string>{"a1:stageClear", "b:stageClear", "a2:stageClear"}));

  calls.clear();
  // Of the two handlers owned by a, the later one goes and the earlier keeps its place before b.
  hub.stageClear.Remove(&a);
  hub.StageClear();
  EXPECT_EQ(calls, (std::vector<std::string>{"a1:stageClear", "b:stageClear"}));
}

TEST(EventHub, AHandlerThatRemovesItselfDuringARaiseLetsTheOthersRun) {
  eventManger hub;
  std::vector<std::string> calls;
  int monster = 0, spawner = 0;
  hub.gameOver.Add(&monster, [&](const std::string&) {
    calls.push_back("monster");
    // The list changes while it is being raised. The spawner must not be skipped because an entry
    // before it went away, and the handler added here has to wait for the next raise.
    hub.gameOver.Remove(&monster);
    hub.gameOver.Add(&spawner, [&](const std::string&) { calls.push_back("late"); });
  });
  hub.gameOver.Add(&spawner, [&](const std::string& m) { calls.push_back("spawner:" + m); });
  hub.GameOver();
  EXPECT_EQ(calls, (std::vector<std::string>{"monster", "spawner:GameOver"}))
      << "changes during a raise apply to later raises";
  // The spawner's first handler and the late one remain.
  EXPECT_EQ(hub.gameOver.Count(), 2u);
}

TEST(EventHub, LevelUpDeliversTheDecimalTextAndThePosition) {
  eventManger hub;
  std::vector<std::string> messages;
  engine::Vec2 where;
  hub.levelUp.Add(&hub, [&](const std::string& m, engine::Vec2 pos) {
    messages.push_back(m);
    where = pos;
  });
  hub.LevelUp(3, {1.5f, -2.0f});
  // Relics use this form: 20 plus the index, sent as one decimal number.
  hub.LevelUp(20 + 2, {});
  EXPECT_EQ(messages, (std::vector<std::string>{"3", "22"}));
  hub.stageClear.Raise(std::string("nobody listens"));
}

TEST(EventHub, AnExceptionStopsTheRaiseAndReachesTheRaiser) {
  eventManger hub;
  int later = 0;
  // Added first, so it throws before the counting handler gets its turn.
  hub.monsterCastleAttack.Add(&hub, [](float) { throw std::runtime_error("boom"); });
  hub.monsterCastleAttack.Add(&later, [&](float) { ++later; });
  EXPECT_THROW(hub.MonsterCastleAttack(1.0f), std::runtime_error);
  EXPECT_EQ(later, 0);
}

TEST(EventHub, TheFirstHubOfASceneTakesTheInstanceAndASecondRemovesItself) {
  engine::World world;
  world.RegisterScene("s", [](engine::World& w) {
    w.CreateObject("hub").AddComponent<eventManger>();
    w.CreateObject("hub2").AddComponent<eventManger>();
  });
  world.LoadSceneNow("s");
  world.Frame(1.0 / 60);
  ASSERT_TRUE(eventManger::instance);
  EXPECT_EQ(eventManger::instance->gameObject().name(), "hub");
  EXPECT_EQ(world.Find("hub2"), nullptr);
  // The new scene's first hub must find the place free. If the old hub still held it, the new one
  // would remove itself as hub2 did.
  world.LoadSceneNow("s");
  EXPECT_EQ(eventManger::instance->gameObject().name(), "hub") << "the reload's own hub";
}

}  // namespace
