/*
 * Tests the moving backdrop of the battle: weather, drifting scenery and clouds, the camera shake
 * and the logo. The Weather fixture builds a small scene by hand, and its weather tests raise the
 * game's events, let simulated time pass and read the animator integers that choose the look. The
 * Battlefield fixture loads the real scene instead. Many timing checks read the state just before
 * and just after a deadline, such as 59.9 s and 60.1 s, so a changed delay fails on one side or
 * the other.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/MediaSystems.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/localization/LocalizationManager.h"
#include "game/persistence/CurrentInfo.h"
#include "game/presentation/camera.h"
#include "game/presentation/enviorment.h"
#include "game/presentation/weather.h"
#include "game/presentation/wind.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

// The managers and one weather object whose tree and star sky carry the content's controllers.
class Weather : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    world.RegisterScene("look", [this](engine::World& w) {
      auto& managers = w.CreateObject("GameManager");
      managers.AddComponent<eventManger>();
      managers.AddComponent<CurrentInfo>();
      managers.AddComponent<gameManger>();
      auto& sky = w.CreateObject("Weather");
      look = &sky.AddComponent<weather>();
      look->anim = &sky.AddComponent<engine::Animator>();
      look->anim->SetController("anim/weather_controller.json");
      look->tree = &w.CreateObject("Tree");
      look->tree->AddComponent<engine::Animator>().SetController("anim/tree_controller.json");
      look->star = &w.CreateObject("Stars");
      look->star->AddComponent<engine::Animator>().SetController("anim/stars_controller.json");
      look->rain = &w.CreateObject("Rain");
    });
    // Loading runs the builder above, which fills look; gm is taken from the instance after the
    // first frame. Neither may be used before SetUp has finished.
    world.LoadSceneNow("look");
    Frames(1);
    gm = gameManger::instance.get();
  }
  // The look both state machines were given: 2 day, 1 evening.
  int Look() const {
    // Sky and tree have separate animators, so each reading also checks that the two were switched
    // together.
    const int own = look->anim->GetInteger("weatherchange");
    EXPECT_EQ(own, look->tree->GetComponent<engine::Animator>()->GetInteger("weatherchange"));
    return own;
  }
  void Start() {
    // The flag is set before the event is raised, so the listeners already find the game running.
    gm->gameStart = true;
    eventManger::instance->GameStart();
  }

  weather* look = nullptr;
  gameManger* gm = nullptr;
};

TEST_F(Weather, EachDayDrawsRainOrStarsAndTurnsToEveningTwoThirdsIn) {
  int rainy = 0;
  // No time passes between the starts, so the clock checked after the loop runs from the same
  // moment for all twenty.
  for (int day = 0; day < 20; ++day) {
    Start();
    ASSERT_TRUE(look->rainFall == 1 || look->rainFall == 2);
    EXPECT_EQ(look->rain->activeSelf(), look->rainFall == 1);
    EXPECT_EQ(look->star->GetComponent<engine::Animator>()->GetInteger("star_change"),
              look->rainFall);
    rainy += look->rainFall == 1;
  }
  // Twenty draws have to produce both kinds of day; the share of each is left open.
  EXPECT_GT(rainy, 0);
  EXPECT_LT(rainy, 20);
  Seconds(59.9);
  EXPECT_EQ(Look(), 2);
  Seconds(0.2);
  EXPECT_EQ(Look(), 1) << "60 s into a 90 s day";
}

TEST_F(Weather, AStageClearRestartsTheEveningClock) {
  Start();
  Seconds(50);
  eventManger::instance->StageClear();
  Seconds(59.9);
  EXPECT_EQ(Look(), 2) << "not 10 s after the clear";
  Seconds(0.2);
  EXPECT_EQ(Look(), 1);
  // The look is read without a frame in between, so the event itself must set it back to day.
  eventManger::instance->StageClear();
  EXPECT_EQ(Look(), 2) << "the next day begins in the day look";
}

TEST_F(Weather, AnEveningDueAfterAGameOverChangesNothing) {
  Start();
  Seconds(40);
  gm->gameStart = false;
  eventManger::instance->GameOver();
  EXPECT_EQ(Look(), 2);
  // Another 25 s makes 65 s since the start, past the evening that was due at 60 s.
  Seconds(25);
  EXPECT_EQ(Look(), 2);
}

TEST_F(Weather, ADungeonKeepsItsLookAndStopsTheInterruptedDaysEvening) {
  Start();
  // Kept for comparison, since the start event of a dungeon is not to draw new weather.
  const bool rain = look->rain->activeSelf();
  Seconds(30);
  gm->_stageType = stageType::gold;
  eventManger::instance->GameStart();
  EXPECT_EQ(look->rain->activeSelf(), rain);
  Seconds(40);
  EXPECT_EQ(Look(), 2) << "the day's evening was due 30 s into the dungeon";
}

// A piece wraps in its parent's space, whatever the parent's scale.
TEST_F(Weather, AScenePieceWrapsFromPastTheLeftEdgeToTheRightEdgeInTheSameStep) {
  auto& parent = world.CreateObject("Scenery");
  // Offset and scale make local and world positions differ. Local -4.2 is -4.2 * 2.5 + 2 = -8.5 in
  // the world, so a wrap judged in world space would move a piece that has to stay.
  parent.transform().SetPosition({2, 0});
  parent.transform().SetLocalScale({2.5f, 2.5f});
  // The edge itself does not wrap: -5.0 stays, while -5.01 goes to 5.0. A piece far out at -30
  // lands on 5.0 as well, so the position is set to the right edge and not shifted by the distance
  // between the edges.
  struct Case {
    float x;
    float after;
  } const cases[] = {{-5.01f, 5.0f}, {-5.0f, -5.0f}, {-4.2f, -4.2f}, {-30.0f, 5.0f}};
  for (const auto& [x, after] : cases) {
    auto& object = world.CreateObject("Piece", &parent);
    auto& body = object.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::kKinematic);
    body.SetGravityScale(0);
    auto& piece = object.AddComponent<enviorment>();
    piece.speed = 0.4f;
    object.transform().SetLocalPosition({x, 1.2f});
    Frames(1);
    // Set again after the frame, so that the step called below starts from exactly x, whatever the
    // frame did to the piece.
    object.transform().SetLocalPosition({x, 1.2f});
    piece.FixedUpdate();
    EXPECT_FLOAT_EQ(object.transform().LocalPosition().x, after) << x;
    EXPECT_FLOAT_EQ(object.transform().LocalPosition().y, 1.2f) << x;
    EXPECT_FLOAT_EQ(body.velocity().x, -0.4f);
  }
  // Seen from the world, the wrap points lie outside the view of the battle camera.
  EXPECT_LT(parent.transform().TransformPoint({enviorment::kLeftEdge, 0}).x, -6.9f - 1.5f);
  // Local 5 is 5 * 2.5 + 2 = 14.5 in the world, past the 12.4 asked for here; local -5 is -10.5,
  // past the -8.4 above.
  EXPECT_GT(parent.transform().TransformPoint({enviorment::kRightEdge, 0}).x, 10.9f + 1.5f);
}

TEST_F(Weather, ACloudDriftsRightAndComesBackInFromTheLeft) {
  auto& object = world.CreateObject("Cloud");
  auto& body = object.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::kKinematic);
  body.SetGravityScale(0);
  auto& drift = object.AddComponent<wind>();
  object.transform().SetPosition({4.0f, 6.0f});
  Frames(1);
  drift.FixedUpdate();
  EXPECT_FLOAT_EQ(body.velocity().x, 2.0f);
  EXPECT_FLOAT_EQ(body.velocity().y, 0.0f);
  EXPECT_FLOAT_EQ(object.transform().Position().x, 4.0f);
  // Just past 5 the cloud wraps to the opposite edge, the mirror image of the scenery, which moves
  // left.
  object.transform().SetPosition({5.01f, 6.0f});
  drift.FixedUpdate();
  EXPECT_FLOAT_EQ(object.transform().Position().x, -5.0f);
  EXPECT_FLOAT_EQ(object.transform().Position().y, 6.0f);
}

// The real scene: the camera's shake and the logo.
class Battlefield : public GameWorld {
 protected:
  void Load() {
    InstallGame(world);
    world.LoadSceneNow("varlan");
    Frames(1);
  }
  engine::Animator& Camera() {
    return *world.FindObjectOfType<camera>()->gameObject().GetComponent<engine::Animator>();
  }
  // Works for a hidden logo too, as Find also returns inactive objects.
  bool LogoShown() { return world.Find("LogoCanvas/Logo")->activeSelf(); }
};

TEST_F(Battlefield, TheKnightsSecondSkillShakesTheViewUnlessAShopIsOpen) {
  Load();
  struct Case {
    const char* skill;
    bool store;
    bool shakes;
  } const cases[] = {{"varlanSkill02", false, true},
                     {"varlanSkill02", true, false},
                     {"varlanSkill01", false, false},
                     {"thomasSkill02", false, false}};
  for (const auto& [skill, store, shakes] : cases) {
    // The shake begins between 0.25 s and 0.35 s after the skill, so the first reading finds the
    // view still in each case and the second tells the cases apart.
    gameManger::instance->storeOnOff = store;
    eventManger::instance->SkillClick(skill);
    Seconds(0.25);
    EXPECT_TRUE(Camera().IsInState("still")) << skill;
    Seconds(0.1);
    EXPECT_EQ(Camera().IsInState("shake"), shakes) << skill << " store " << store;
    // Lets a shake run out, because the next case begins by expecting a still view.
    Seconds(1);
  }
}

TEST_F(Battlefield, TheLogoHidesOneAndAHalfSecondsAfterEveryLoadAndTakesTapsMeanwhile) {
  Load();
  engine::AddMediaSystems(world, {});
  // The event system belongs to the world and not to the scene, so the pointer is used again after
  // the reload below.
  auto* input = world.GetSystem<engine::EventSystem>();
  ASSERT_NE(input, nullptr);
  const engine::Vec2 middle{640, 360};
  // An empty name stands for no control at that point, which then fails the comparison without a
  // null access.
  auto tappedButton = [&] {
    auto* control = input->ControlAt(middle);
    return control ? control->gameObject().name() : std::string();
  };
  for (int load = 0; load < 2; ++load) {
    Seconds(1.45);
    EXPECT_TRUE(LogoShown()) << load;
    EXPECT_EQ(tappedButton(), "Logo") << "a tap reaches the logo, not the start screen";
    Seconds(0.1);
    EXPECT_FALSE(LogoShown()) << load;
    EXPECT_EQ(tappedButton(), "StartPanel");
    // A language switch reloads the scene.
    LocalizationManager::instance->LangSet("Spanish");
    // The new scene comes about 1.5 s after the switch, so this wait ends with the reload, and the
    // next pass counts its 1.45 s from the new scene.
    Seconds(1.5);
    Frames(1);
  }
}

}  // namespace
}  // namespace game::testing
