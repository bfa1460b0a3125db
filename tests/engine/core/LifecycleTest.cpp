/*
 * Drives a World through scene loads, frames and destruction, and checks which component callbacks
 * run and in what order. Most tests register a scene whose builder creates objects, load it with
 * LoadSceneNow, then step time with Frame; small components record what reached them in a journal
 * or in counters. Starts, updates and the final removal of destroyed objects happen inside Frame,
 * so the place of each Frame call decides what a test can see. Later tests cover templates, shared
 * instance slots, the object hierarchy and named events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::World;

// Records every lifecycle call into a shared journal.
class Recorder : public engine::Behaviour<Recorder> {
 public:
  Recorder() = default;
  Recorder(std::vector<std::string>* journal, std::string name, int order = 0)
      : journal_(journal), name_(std::move(name)), order_(order) {}

  // Lower values go first: -10 starts and updates before 0.
  int ExecutionOrder() const override { return order_; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* what) { journal_->push_back(name_ + "." + what); }
  // Not owned, and Note writes through it unchecked. The tests declare the journal before the
  // World, so it is destroyed after the world whose components point to it.
  std::vector<std::string>* journal_ = nullptr;
  std::string name_;
  int order_ = 0;
};

TEST(Lifecycle, SceneWakesEverythingBeforeAnyStartAndStartsByExecutionOrder) {
  std::vector<std::string> journal;
  World world;
  world.RegisterScene("s", [&](World& w) {
    w.CreateObject("castle").AddComponent<Recorder>(&journal, "castle", 0);
    w.CreateObject("game").AddComponent<Recorder>(&journal, "game", -10);
  });
  world.LoadSceneNow("s");
  world.Frame(1.0 / 60);
  // The castle is created first and wakes first, each component getting Awake and OnEnable as a
  // pair. Start and Update then follow the execution order, so the game with -10 overtakes it.
  const std::vector<std::string> expected = {"castle.Awake",  "castle.OnEnable", "game.Awake",
                                             "game.OnEnable", "game.Start",      "castle.Start",
                                             "game.Update",   "castle.Update"};
  EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, HidingAndShowingCallsDisableAndEnableButAwakeOnce) {
  std::vector<std::string> journal;
  World world;
  engine::GameObject* parent = nullptr;
  world.RegisterScene("s", [&](World& w) {
    parent = &w.CreateObject("parent");
    w.CreateObject("child", parent).AddComponent<Recorder>(&journal, "child");
  });
  world.LoadSceneNow("s");
  // Drops the Awake and OnEnable of the load, so that a second Awake would show up below.
  journal.clear();
  // Only the parent is switched; the recorder sits on the child and must follow.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST(Lifecycle, PauseAndQuitBeforeTheFirstFrameMeetOnlyStartedComponents) {
  for (const bool quitAtOnce : {false, true}) {
    std::vector<std::string> journal;
    World world;
    world.RegisterScene("s", [&](World& w) {
      w.CreateObject("ui").AddComponent<Recorder>(&journal, "ui");
      // Disabled while the scene is still being built, before anything wakes: it gets Awake but no
      // OnEnable.
      w.CreateObject("idle").AddComponent<Recorder>(&journal, "idle").SetEnabled(false);
    });
    world.LoadSceneNow("s");
    if (!quitAtOnce) world.ApplicationPause(true);
    world.ApplicationQuit();
    // No Frame has run, so the pause, or the quit when there was no pause, has to start the
    // waiting component first. Start appears once even when both calls follow each other.
    std::vector<std::string> expected = {"ui.Awake", "ui.OnEnable", "idle.Awake", "ui.Start"};
    if (!quitAtOnce) expected.push_back("ui.Pause");
    expected.push_back("ui.Quit");
    EXPECT_EQ(journal, expected) << "the idle component woke but never started";
  }
}

TEST(Lifecycle, ObjectCreatedInactiveWakesWhenShown) {
  std::vector<std::string> journal;
  World world;
  world.RegisterScene("s", [](World&) {});
  world.LoadSceneNow("s");
  // The last argument creates the object inactive, and the component added next must wait with it
  // through a whole frame.
  auto& object = world.CreateObject("late", nullptr, false);
  object.AddComponent<Recorder>(&journal, "late");
  world.Frame(1.0 / 60);
  EXPECT_TRUE(journal.empty());
  object.SetActive(true);
  world.Frame(1.0 / 60);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

// Counts its frame handlers; it keeps them private, as many game components do.
class PrivateTicker : public engine::Behaviour<PrivateTicker> {
 public:
  int fixed = 0, updates = 0, late = 0;

 private:
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
  void LateUpdate() override { ++late; }
};

// Has its handlers from the component it derives from.
class DerivedTicker : public engine::Behaviour<DerivedTicker, PrivateTicker> {};

// Has no frame handler of its own.
class Quiet : public engine::Behaviour<Quiet> {};

TEST(Lifecycle, FrameHandlersReachEveryComponentThatHasThemHoweverDeclared) {
  World world;
  PrivateTicker* own = nullptr;
  PrivateTicker* inherited = nullptr;
  PrivateTicker* late = nullptr;
  world.RegisterScene("s", [&](World& w) {
    own = &w.CreateObject("own").AddComponent<PrivateTicker>();
    inherited = &w.CreateObject("inherited").AddComponent<DerivedTicker>();
    w.CreateObject("quiet").AddComponent<Quiet>();
    late = &w.CreateObject("late").AddComponent<PrivateTicker>();
    late->SetEnabled(false);
  });
  world.LoadSceneNow("s");
  // Each frame of 0.02 s is expected to give exactly one fixed step, so three frames here and one
  // below make 4 of every counter.
  for (int i = 0; i < 3; ++i)
    world.Frame(0.02);
  // Switched on between frames: it has missed three of them and must take part fully in the
  // fourth.
  late->SetEnabled(true);
  world.Frame(0.02);
  for (const PrivateTicker* t : {own, inherited}) {
    EXPECT_EQ(t->fixed, 4);
    EXPECT_EQ(t->updates, 4);
    EXPECT_EQ(t->late, 4);
  }
  EXPECT_EQ(late->updates, 1) << "enabled later, it starts and updates in that frame";
  EXPECT_EQ(late->fixed, 1);
}

// Holds a handle to a part of its own object, to check that copies point into the copy.
class Holder : public engine::Behaviour<Holder> {
 public:
  engine::Handle<engine::GameObject> part;
  engine::Handle<engine::GameObject> outside;
  // Called so that a copy can redirect its handles. The map turns a handle to something inside the
  // copied tree into its counterpart in the copy and leaves one to an outside object alone, so
  // every handle can be passed without sorting them first.
  void RemapReferences(const engine::ReferenceMap& map) override {
    map.Remap(part);
    map.Remap(outside);
  }
};

TEST(Templates, CopyIsInactiveUntilShownAndPointsIntoItself) {
  std::vector<std::string> journal;
  World world;
  engine::GameObject* original = nullptr;
  engine::GameObject* ground = nullptr;
  world.RegisterScene("s", [&](World& w) {
    ground = &w.CreateObject("ground");
    original = &w.CreateTemplate("monster");
    // A child of the template, so it is copied along with it; the ground is not.
    auto& weapon = w.CreateObject("weapon", original);
    auto& holder = original->AddComponent<Holder>();
    holder.part = &weapon;
    holder.outside = ground;
    original->AddComponent<Recorder>(&journal, "monster");
  });
  world.LoadSceneNow("s");
  world.Frame(1.0 / 60);
  EXPECT_TRUE(journal.empty()) << "a template is never woken";

  engine::GameObject& copy = world.Instantiate(*original);
  EXPECT_FALSE(copy.activeSelf());
  world.Frame(1.0 / 60);
  EXPECT_TRUE(journal.empty()) << "the copy waits inactive";

  copy.SetActive(true);
  const Holder* holder = copy.GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  // The holder must point at the copy's own weapon. Had the handle been copied as it was, it would
  // still lead to the template's weapon, which the next check rules out.
  EXPECT_EQ(holder->part.get(), copy.Find("weapon"));
  EXPECT_NE(holder->part.get(), original->Find("weapon"));
  EXPECT_EQ(holder->outside.get(), ground);
  // Showing the copy wakes it at once, but no frame follows, so there is no Start yet.
  EXPECT_EQ(journal, (std::vector<std::string>{"monster.Awake", "monster.OnEnable"}));
}

// Destroys its target during its update and reports what later updates see.
class Killer : public engine::Behaviour<Killer> {
 public:
  engine::Handle<engine::GameObject> target;
  void Update() override {
    // The handle is empty once its target is destroyed, so this acts on the first update only.
    if (target) Destroy();
  }
  void Destroy() { world().Destroy(*target); }
};

class Watcher : public engine::Behaviour<Watcher> {
 public:
  engine::Handle<engine::GameObject> target;
  int updatesSeeingTarget = 0;
  int updates = 0;
  void Update() override {
    ++updates;
    if (target) ++updatesSeeingTarget;
  }
};

TEST(Destruction, HandleIsEmptyAtOnceAndObjectGoneAfterTheFrame) {
  World world;
  Watcher* watcher = nullptr;
  world.RegisterScene("s", [&](World& w) {
    auto& victim = w.CreateObject("victim");
    // Created before the watcher, with no order of its own, so the killer updates first and the
    // watcher looks at the handle after the kill.
    w.CreateObject("killer").AddComponent<Killer>().target = &victim;
    watcher = &w.CreateObject("watcher").AddComponent<Watcher>();
    watcher->target = &victim;
  });
  world.LoadSceneNow("s");
  world.Frame(1.0 / 60);
  EXPECT_EQ(watcher->updates, 1);
  EXPECT_EQ(watcher->updatesSeeingTarget, 0) << "the later update of the same frame sees none";
  EXPECT_EQ(world.Find("victim"), nullptr);
  // The killer and the watcher are left.
  EXPECT_EQ(world.roots().size(), 2u);
}

TEST(Destruction, OnDestroyRunsOnceAtTheEndOfTheFrame) {
  std::vector<std::string> journal;
  World world;
  engine::GameObject* victim = nullptr;
  world.RegisterScene("s", [&](World& w) {
    victim = &w.CreateObject("victim");
    victim->AddComponent<Recorder>(&journal, "victim");
  });
  world.LoadSceneNow("s");
  world.Frame(1.0 / 60);
  journal.clear();
  world.Destroy(*victim);
  // Destroying an object already on its way out must change nothing: the journal below has one
  // OnDisable and one OnDestroy.
  world.Destroy(*victim);
  EXPECT_TRUE(journal.empty());
  world.Frame(1.0 / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"victim.OnDisable", "victim.OnDestroy"}));
}

// Components that go leave the update lists by their place in the order; those that stay, and
// those that come after (by execution order, then creation), must keep updating in order. More
// than a merge's worth are created so that the batched joining of the long list is crossed too.
TEST(Destruction, TheRestKeepTheirUpdateOrderWhateverGoes) {
  std::vector<std::string> journal;
  World world;
  std::vector<engine::GameObject*> objects;
  world.RegisterScene("s", [&](World& w) {
    for (int i = 0; i < 300; ++i) {
      engine::GameObject& o = w.CreateObject("o" + std::to_string(i));
      // Spreads the objects over the orders -1, 0 and 1 by turns: object 0 gets -1, object 1 gets
      // 0, object 2 gets 1, object 3 gets -1 again.
      o.AddComponent<Recorder>(&journal, std::to_string(i), i % 3 - 1);
      objects.push_back(&o);
    }
  });
  world.LoadSceneNow("s");
  world.Frame(1.0 / 60);
  // Removes 0, 7, 14 and so on up to 294, which is 43 objects taken from all three orders.
  for (int i = 0; i < 300; i += 7)
    world.Destroy(*objects[static_cast<std::size_t>(i)]);
  for (int i = 300; i < 600; ++i)
    world.CreateObject("o" + std::to_string(i))
        .AddComponent<Recorder>(&journal, std::to_string(i), i % 3 - 1);
  // Lets the removals and the newcomers' Start calls pass, so that after the clear the next frame
  // records updates alone.
  world.Frame(1.0 / 60);
  journal.clear();
  world.Frame(1.0 / 60);
  std::vector<std::string> expected;
  // Rebuilds the order independently: by execution order first, then by creation. With 43 of 600
  // gone, 557 updates remain.
  for (int order = -1; order <= 1; ++order) {
    for (int i = 0; i < 600; ++i) {
      if (i % 3 - 1 == order && (i >= 300 || i % 7 != 0))
        expected.push_back(std::to_string(i) + ".Update");
    }
  }
  EXPECT_EQ(journal, expected);
  // Objects 0 and 3 are the first two with order -1, and 0 was destroyed, so 3 is the answer.
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), objects[3]->GetComponent<Recorder>())
      << "the first of the lowest order";
}

// A manager with a shared instance slot, as the game's managers have.
class Manager : public engine::Behaviour<Manager> {
 public:
  // Static, so it is shared by every World and outlives each of them. A test that fills it resets
  // it at the end, or the next test's manager could find it taken.
  static inline engine::Handle<Manager> instance;
  void Awake() override {
    if (instance) {
      // The slot is taken, so this newcomer removes its whole object and returns before it can
      // overwrite the first manager.
      world().Destroy(gameObject());
      return;
    }
    instance = this;
  }
};

TEST(Scenes, ReloadEmptiesSharedInstanceSlotsAndBuildsAfresh) {
  World world;
  int builds = 0;
  world.RegisterScene("s", [&](World& w) {
    ++builds;
    w.CreateObject("manager").AddComponent<Manager>();
  });
  world.LoadSceneNow("s");
  Manager* first = Manager::instance.get();
  ASSERT_NE(first, nullptr);
  // Unlike LoadSceneNow, this only asks for the load; the old manager stays in place until the
  // frame ends.
  world.LoadScene("s");
  EXPECT_EQ(Manager::instance.get(), first) << "the load waits for the end of the frame";
  world.Frame(1.0 / 60);
  EXPECT_EQ(builds, 2);
  // The old manager's handle must be empty before the new one wakes. Otherwise the new manager
  // would take itself for a duplicate and destroy its own object, leaving the slot without a
  // manager.
  ASSERT_TRUE(Manager::instance);
  EXPECT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(Manager::instance->gameObject().name(), "manager");
  Manager::instance.reset();
}

TEST(Scenes, SecondManagerDestroysItself) {
  World world;
  world.RegisterScene("s", [&](World& w) {
    w.CreateObject("a").AddComponent<Manager>();
    w.CreateObject("b").AddComponent<Manager>();
  });
  world.LoadSceneNow("s");
  world.Frame(1.0 / 60);
  ASSERT_TRUE(Manager::instance);
  // Both have the same order, so the one created first wakes first and keeps the slot.
  EXPECT_EQ(Manager::instance->gameObject().name(), "a");
  EXPECT_EQ(world.Find("b"), nullptr);
  world.LoadSceneNow("s");
  Manager::instance.reset();
}

TEST(Hierarchy, FindsByPathAndKeepsWorldPositionWhenReparented) {
  World world;
  world.RegisterScene("s", [](World& w) {
    auto& canvas = w.CreateObject("Canvas");
    auto& image = w.CreateObject("Image", &canvas);
    w.CreateObject("Text", &image);
  });
  world.LoadSceneNow("s");
  engine::GameObject* image = world.Find("Canvas/Image");
  ASSERT_NE(image, nullptr);
  // The same object by two routes: a path relative to the image and a full path from the root.
  EXPECT_EQ(image->Find("Text"), world.Find("Canvas/Image/Text"));
  EXPECT_EQ(world.Find("Canvas/Nothing"), nullptr);

  auto& mover = world.CreateObject("mover");
  image->transform().SetLocalPosition({2, 0});
  image->transform().SetLocalScale({-1, 1});
  mover.transform().SetPosition({5, 3});
  // Reparenting keeps the world position and recomputes the local one. The parent stands at x = 2
  // with scale -1, so the local x is (5 - 2) / -1 = -3.
  mover.SetParent(image);
  EXPECT_FLOAT_EQ(mover.transform().Position().x, 5);
  EXPECT_FLOAT_EQ(mover.transform().Position().y, 3);
  EXPECT_FLOAT_EQ(mover.transform().LocalPosition().x, -3) << "mirrored parent";
  EXPECT_EQ(mover.Path(), "Canvas/Image/mover");
}

}  // namespace

namespace {

class Thrower : public engine::Behaviour<Thrower> {
 public:
  std::vector<std::string> thrown;
  // Registers both shapes of handler, one that takes the argument and one that takes none. They
  // capture this, so they must not be called once the component is destroyed.
  void Awake() override {
    RegisterEvent("ThrowFire", [this](const std::string& what) { thrown.push_back(what); });
    RegisterEvent("AttackCastle", [this] { thrown.push_back("strike"); });
  }
};

TEST(Events, NamedEventsReachTheHandlersOfTheObjectWithTheirArgument) {
  engine::World world;
  Thrower* thrower = nullptr;
  world.RegisterScene(
      "s", [&](engine::World& w) { thrower = &w.CreateObject("mage").AddComponent<Thrower>(); });
  world.LoadSceneNow("s");
  engine::GameObject& mage = thrower->gameObject();
  EXPECT_TRUE(mage.SendEvent("ThrowFire", "monsterDarkBall"));
  EXPECT_TRUE(mage.SendEvent("AttackCastle"));
  // The result tells whether a handler was found; an unknown name is no error.
  EXPECT_FALSE(mage.SendEvent("Dance"));
  EXPECT_EQ(thrower->thrown, (std::vector<std::string>{"monsterDarkBall", "strike"}));
  // Destroys the component only, so mage stays valid, and with no frame in between the handlers
  // must fall silent at once.
  world.Destroy(*thrower);
  EXPECT_FALSE(mage.SendEvent("AttackCastle")) << "a destroyed component hears nothing";
}

}  // namespace
