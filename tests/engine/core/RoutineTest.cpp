/*
 * Drives routines, delayed calls, fixed steps and the random source, and checks on which frame or
 * how often things happen. Routines write a tag and the frame count into a journal, so an expected
 * entry such as w@60 means that the routine resumed on the sixtieth frame. The fixture loads a
 * scene with one runner before each of its tests; loading counts no frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::Routine;
using engine::WaitFrame;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::WaitUntil;
using engine::World;

constexpr double kFrame = 1.0 / 60.0;

class Runner : public engine::Behaviour<Runner> {
 public:
  std::vector<std::string> journal;

  Routine Wait(std::string tag, float seconds) {
    // The tag is taken by value because the routine is suspended here and reads it later; a
    // reference could by then point at a string that is gone.
    co_await WaitSeconds{seconds};
    journal.push_back(tag + "@" + std::to_string(Time().FrameCount()));
  }
  Routine WaitReal(float seconds) {
    co_await WaitRealSeconds{seconds};
    journal.push_back("real@" + std::to_string(Time().FrameCount()));
  }
  Routine Outer() {
    journal.push_back("outer begins");
    co_await Wait("inner", 0.5f);
    journal.push_back("outer ends@" + std::to_string(Time().FrameCount()));
  }
};

struct RoutineTest : ::testing::Test {
  void SetUp() override {
    world.RegisterScene("s",
                        [this](World& w) { runner = &w.CreateObject("r").AddComponent<Runner>(); });
    world.LoadSceneNow("s");
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i)
      world.Frame(kFrame);
  }
  World world;
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, OneSecondAtSixtyFramesPerSecondResumesOnTheSixtiethFrame) {
  runner->StartRoutine("w", runner->Wait("w", 1.0f));
  // Sixty steps of 1/60 s must add up to the full second; a wait that fell short by rounding would
  // end one frame late.
  RunFrames(59);
  EXPECT_TRUE(runner->journal.empty());
  RunFrames(1);
  EXPECT_EQ(runner->journal, (std::vector<std::string>{"w@60"}));
}

TEST_F(RoutineTest, RoutinesDueInTheSameFrameResumeInStartOrder) {
  // The names are out of alphabetical order, so sorting by name would give a different result from
  // start order.
  runner->StartRoutine("b", runner->Wait("b", 0.5f));
  runner->StartRoutine("a", runner->Wait("a", 0.5f));
  runner->StartRoutine("c", runner->Wait("c", 0.5f));
  RunFrames(30);
  EXPECT_EQ(runner->journal, (std::vector<std::string>{"b@30", "a@30", "c@30"}));
}

TEST_F(RoutineTest, StoppingByNameMidWaitEndsOnlyThatName) {
  runner->StartRoutine("DayOff", runner->Wait("DayOff", 0.5f));
  runner->StartRoutine("HitEnd", runner->Wait("HitEnd", 0.5f));
  RunFrames(10);
  EXPECT_TRUE(runner->IsRoutineRunning("DayOff"));
  runner->StopRoutine("DayOff");
  EXPECT_FALSE(runner->IsRoutineRunning("DayOff"));
  RunFrames(60);
  EXPECT_EQ(runner->journal, (std::vector<std::string>{"HitEnd@30"}));
}

TEST_F(RoutineTest, HidingTheObjectStopsItsRoutinesAndAHiddenObjectStartsNone) {
  runner->StartRoutine("w", runner->Wait("w", 0.5f));
  runner->gameObject().SetActive(false);
  // Refused while hidden, and showing the object again brings back neither this one nor the one
  // stopped before.
  runner->StartRoutine("x", runner->Wait("x", 0.1f));
  runner->gameObject().SetActive(true);
  RunFrames(60);
  EXPECT_TRUE(runner->journal.empty());
  EXPECT_EQ(world.scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
  runner->StartRoutine("w", runner->Wait("w", 0.5f));
  world.Destroy(runner->gameObject());
  // The count falls at once, before any frame. After the frames below the runner is gone and must
  // not be read.
  EXPECT_EQ(world.scheduler().RoutineCount(), 0u);
  RunFrames(60);
}

TEST_F(RoutineTest, HalfTimeScaleMakesAGameSecondLastTwoRealSeconds) {
  world.time().SetTimeScale(0.5f);
  runner->StartRoutine("w", runner->Wait("game", 1.0f));
  runner->StartRoutine("r", runner->WaitReal(1.0f));
  // At 60 frames a second, 120 frames are two real seconds and, at half scale, one game second.
  RunFrames(120);
  EXPECT_EQ(runner->journal, (std::vector<std::string>{"real@60", "game@120"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndInsideTheCaller) {
  runner->StartRoutine("outer", runner->Outer());
  // StartRoutine runs the body up to its first wait, so the first entry is there before any frame.
  EXPECT_EQ(runner->journal, (std::vector<std::string>{"outer begins"}));
  // Half a second is 30 frames, and the caller goes on in the same frame in which the inner
  // routine ends.
  RunFrames(30);
  EXPECT_EQ(runner->journal,
            (std::vector<std::string>{"outer begins", "inner@30", "outer ends@30"}));
  EXPECT_FALSE(runner->IsRoutineRunning("outer"));
}

TEST_F(RoutineTest, FrameAndConditionWaitsNeverEndInTheFrameTheyBegin) {
  bool flag = true;
  int frames = 0;
  // The captures live in this lambda object and not in the suspended routine, so it has to outlive
  // the routine's last step.
  auto routine = [&]() -> Routine {
    co_await WaitFrame{};
    ++frames;
    // The condition holds from the start, yet the wait still lasts until the next frame.
    co_await WaitUntil{[&] { return flag; }};
    ++frames;
  };
  runner->StartRoutine("f", routine());
  EXPECT_EQ(frames, 0);
  RunFrames(1);
  EXPECT_EQ(frames, 1);
  RunFrames(1);
  EXPECT_EQ(frames, 2);
}

TEST_F(RoutineTest, RepeatingCallFiresAtItsRateUntilCancelled) {
  std::vector<std::uint64_t> ticks;
  runner->InvokeRepeating("MonsterSpawn", 1.0f, 1.0f,
                          [&] { ticks.push_back(world.time().FrameCount()); });
  RunFrames(180);
  // The first delay and the interval are both one second, or 60 frames.
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{60, 120, 180}));
  runner->CancelInvoke("MonsterSpawn");
  EXPECT_FALSE(runner->IsInvoking("MonsterSpawn"));
  RunFrames(120);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST(FixedSteps, HalfTimeScaleHalvesTheFixedStepsPerRealSecond) {
  struct Stepper : engine::Behaviour<Stepper> {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  for (const float scale : {1.0f, 0.5f}) {
    World world;
    Stepper* stepper = nullptr;
    world.RegisterScene("s",
                        [&](World& w) { stepper = &w.CreateObject("s").AddComponent<Stepper>(); });
    world.LoadSceneNow("s");
    world.time().SetTimeScale(scale);
    for (int i = 0; i < 60; ++i)
      world.Frame(kFrame);
    // One second holds 50 fixed steps of 0.02 s; at half scale only half a game second passes,
    // hence 25.
    EXPECT_EQ(stepper->steps, scale == 1.0f ? 50 : 25) << "time scale " << scale;
  }
}

TEST(FixedSteps, ALongStallRunsABoundedNumberOfSteps) {
  struct Stepper : engine::Behaviour<Stepper> {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  World world;
  Stepper* stepper = nullptr;
  world.RegisterScene("s",
                      [&](World& w) { stepper = &w.CreateObject("s").AddComponent<Stepper>(); });
  world.LoadSceneNow("s");
  // Five seconds would be worth 250 steps at 50 a second; the world must stop at its cap instead.
  world.Frame(5.0);
  EXPECT_EQ(stepper->steps, engine::GameTime::kMaxFixedStepsPerFrame);
}

TEST(RandomSource, FloatRangeIncludesBothEndsAndIntegerRangeExcludesTheTop) {
  EXPECT_EQ(engine::Random::UnitFromBits(0u), 0.0f);
  EXPECT_EQ(engine::Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
  engine::Random random(7);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 30000; ++i) {
    const int v = random.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[v];
    const float f = random.Range(0.25f, 0.75f);
    ASSERT_GE(f, 0.25f);
    ASSERT_LE(f, 0.75f);
  }
  // About 10000 of the 30000 draws should fall on each value; 9000 leaves room for chance, and the
  // fixed seed keeps the result the same from run to run.
  for (int count : seen)
    EXPECT_GT(count, 9000);
  // An empty range gives its lower bound.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(-3, -2), -3);
}

TEST(RandomSource, SameSeedSameSequence) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(a.NextUInt(), b.NextUInt());
}

}  // namespace
