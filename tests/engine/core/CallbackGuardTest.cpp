/*
 * Lets a component throw from one chosen callback per run and checks that the world survives it,
 * that another component goes on updating and that the log names the place. The callback's name is
 * handed to the component, comes back in the exception's text and is then searched for in the log.
 * The last test marks the limit of this rule: a ContentError thrown in Awake does leave
 * LoadSceneNow.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::Routine;
using engine::World;

constexpr double kFrame = 1.0 / 60.0;

// Throws from the one callback it is told to; counts its updates.
class Faulty : public engine::Behaviour<Faulty> {
 public:
  explicit Faulty(std::string where = {}) : where_(std::move(where)) {}
  int updates = 0;

  void Awake() override {
    // Registered before the throw, so the handler is there even in the run where Awake fails.
    RegisterEvent("Swing", [this] { Throw("event Swing"); });
    Throw("Awake");
  }
  void OnEnable() override { Throw("OnEnable"); }
  void Start() override {
    StartRoutine("Charge", Charge());
    // 0.05 s is three frames at 60 a second, well inside the ten frames the test runs.
    Invoke("Tick", 0.05f, [this] { Throw("call Tick"); });
    Throw("Start");
  }
  void FixedUpdate() override { Throw("FixedUpdate"); }
  void Update() override {
    ++updates;
    Throw("Update");
  }
  void LateUpdate() override { Throw("LateUpdate"); }
  void OnDisable() override { Throw("OnDisable"); }
  void OnDestroy() override { Throw("OnDestroy"); }
  void OnApplicationPause(bool) override { Throw("OnApplicationPause"); }
  void OnApplicationQuit() override { Throw("OnApplicationQuit"); }

 private:
  Routine Charge() {
    // A routine runs at once up to its first wait, so without this one the throw would happen
    // inside Start and not as the routine's own.
    co_await engine::WaitFrame{};
    Throw("routine Charge");
  }
  void Throw(std::string_view callback) const {
    if (callback == where_) throw std::runtime_error("broken " + where_);
  }
  std::string where_;
};

class Broken : public engine::Behaviour<Broken> {
 public:
  void Awake() override { throw engine::ContentError("start_record.json: the JSON is cut short"); }
};

TEST(CallbackGuard, AnExceptionEndsOnlyItsCallbackAndIsLoggedWithObjectComponentAndCallback) {
  for (const char* callback : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                               "OnDisable", "OnDestroy", "OnApplicationPause", "OnApplicationQuit",
                               "event Swing", "routine Charge", "call Tick"}) {
    World world;
    world.log().SetEchoToStderr(false);
    Faulty* faulty = nullptr;
    Faulty* bystander = nullptr;
    world.RegisterScene("s", [&](World& w) {
      engine::GameObject& castle = w.CreateObject("castle");
      faulty = &w.CreateObject("gate", &castle).AddComponent<Faulty>(callback);
      bystander = &w.CreateObject("knight").AddComponent<Faulty>();
    });
    engine::GameObject* gate = nullptr;
    EXPECT_NO_THROW({
      world.LoadSceneNow("s");
      gate = &faulty->gameObject();
      for (int i = 0; i < 10; ++i)
        world.Frame(kFrame);
      gate->SendEvent("Swing");
      world.ApplicationPause(true);
      world.ApplicationPause(false);
      world.ApplicationQuit();
      gate->SetActive(false);
      gate->SetActive(true);
      world.Destroy(*gate);
      world.Frame(kFrame);
    }) << callback;
    // Ten frames in the loop and one after Destroy make 11.
    EXPECT_EQ(bystander->updates, 11) << callback << ": the rest of the game went on";
    const std::string line =
        std::string("exception in ") + callback + " of Faulty on castle/gate: broken " + callback;
    // At least one line, not exactly one: hiding and showing the gate, for example, runs OnEnable
    // a second time.
    EXPECT_GE(world.log().Count(line), 1u) << callback << "\n"
                                           << testing::PrintToString(world.log().Lines());
  }
}

TEST(CallbackGuard, ABrokenContentFileStillStopsTheSceneFromStarting) {
  World world;
  world.RegisterScene("s", [](World& w) { w.CreateObject("save").AddComponent<Broken>(); });
  EXPECT_THROW(world.LoadSceneNow("s"), engine::ContentError);
}

}  // namespace
