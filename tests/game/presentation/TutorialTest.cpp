/*
 * Checks when the tutorial finger appears, where it points, and when its taps press the attack
 * button. Load builds the battle scene and fetches the manager, the finger and the castle. A test
 * then sets the record's tutoNum, starts the day or strikes the castle, and watches the finger
 * frame by frame. The record's tutoNum goes from 0 to 1 when the first day's pointing begins and
 * to 2 at the first castle blow, while the finger's attackCheck ends the demonstration presses.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/common/tuto.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/monsters/castle.h"
#include "game/persistence/CurrentInfo.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

// The real battle scene, with the record a test sets before the first day starts.
class Tutorial : public GameWorld {
 protected:
  // Must run before the other helpers, which use the pointers it sets. Changes to the record
  // belong after it and before GameStart.
  void Load() {
    InstallGame(world);
    world.LoadSceneNow("varlan");
    Frames(1);
    gm = gameManger::instance.get();
    finger = world.Find("Canvas/PickupTargets/TutoFinger")->GetComponent<tuto>();
    wall = world.FindObjectOfType<castle>();
    ASSERT_TRUE(gm && finger && wall);
  }
  SaveData& record() { return gm->saveInfo->data; }
  bool FingerShown() const { return finger->gameObject().activeSelf(); }
  // The finger's shows over `seconds`, and where it stood during each.
  std::vector<engine::Vec2> Shows(double seconds) {
    std::vector<engine::Vec2> at;
    // Starts from the present state, so a finger already shown is not counted. Only a change from
    // hidden to shown adds an entry.
    bool was = FingerShown();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      if (FingerShown() && !was) at.push_back(finger->transform().Position());
      was = FingerShown();
    }
    return at;
  }
  // Where the finger should stand for target i: 0.2 to the right of the object and 0.4 above it.
  engine::Vec2 Pointed(std::size_t i) const {
    const engine::Vec2 p = finger->tutoObj[i]->transform().Position();
    return {p.x + 0.2f, p.y + 0.4f};
  }

  gameManger* gm = nullptr;
  tuto* finger = nullptr;
  castle* wall = nullptr;
};

TEST_F(Tutorial, AFreshSavesFirstCastleBlowOnDayOneStartsTheCastleStepOnce) {
  Load();
  ASSERT_EQ(record().tutoNum, 0);
  eventManger::instance->GameStart();
  EXPECT_EQ(record().tutoNum, 1) << "the first day's pointing began";
  Seconds(13);  // past the first step's three shows
  ASSERT_FALSE(FingerShown());
  ASSERT_TRUE(gm->gameStart);

  wall->MonsterCastleAttack(1.0f);
  EXPECT_EQ(record().tutoNum, 2);
  EXPECT_TRUE(finger->attackCheck);
  // The finger waits about two seconds before the first place, so after 2.5 it is showing there
  // and the next blow falls in the middle of the step.
  Seconds(2.5);
  ASSERT_TRUE(FingerShown());
  wall->MonsterCastleAttack(1.0f);  // a second blow, mid-step
  // The first place is already on show and does not count, which leaves one entry, the second
  // place. A restarted run would add more.
  const std::vector<engine::Vec2> later = Shows(6);
  ASSERT_EQ(later.size(), 1u) << "the second blow started no second run";
  EXPECT_FLOAT_EQ(later[0].x, Pointed(3).x);
  EXPECT_FLOAT_EQ(later[0].y, Pointed(3).y);
  EXPECT_FALSE(FingerShown());
}

TEST_F(Tutorial, TheCastleStepPointsAtItsTwoPlacesForTwoSecondsEach) {
  Load();
  record().tutoNum = 1;
  // Set by hand in place of GameStart, so that the first day's own pointing does not mix into the
  // shows counted here.
  gm->gameStart = true;
  wall->MonsterCastleAttack(1.0f);
  // Just under the two seconds of waiting, so the finger must still be hidden. The six seconds
  // after it cover both places.
  Seconds(1.9);
  EXPECT_FALSE(FingerShown());
  const std::vector<engine::Vec2> shows = Shows(6);
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_FLOAT_EQ(shows[0].x, Pointed(2).x);
  EXPECT_FLOAT_EQ(shows[0].y, Pointed(2).y);
  EXPECT_FLOAT_EQ(shows[1].x, Pointed(3).x);
  EXPECT_FALSE(FingerShown());
}

TEST_F(Tutorial, AFinishedTutorialNeverShowsTheFinger) {
  Load();
  // With tutoNum at 2, neither the start of the day nor repeated blows may show the finger or
  // change the number.
  record().tutoNum = 2;
  eventManger::instance->GameStart();
  Seconds(3);
  for (int blow = 0; blow < 3; ++blow)
    wall->MonsterCastleAttack(1.0f);
  EXPECT_TRUE(Shows(15).empty());
  EXPECT_EQ(record().tutoNum, 2);
}

// The finger's tap key frame presses the real button while the demonstration lasts.
TEST_F(Tutorial, TheFingersTapsPressTheAttackButtonOnlyBeforeTheCastleStep) {
  Load();
  int clicks = 0;
  // Listens on the real button, so it counts presses that reach the game and not just the finger's
  // animation.
  finger->attackButton->AddListener([&clicks] { ++clicks; });
  finger->gameObject().SetActive(true);
  Seconds(3);
  EXPECT_EQ(clicks, 3) << "one press per tap, a tap a second";
  EXPECT_TRUE(finger->autoAttack->IsInState("Normal")) << "the pressed look has passed";

  // The finger stays active for three more seconds, but with attackCheck set its taps no longer
  // press the button.
  finger->attackCheck = true;
  Seconds(3);
  EXPECT_EQ(clicks, 3);
}

// The first day's finger shows three times; only in the first do its taps press the button, so
// the new player then presses it by hand where the finger points.
TEST_F(Tutorial, TheFirstStepEndsTheDemonstrationAfterItsFirstShow) {
  Load();
  ASSERT_EQ(record().tutoNum, 0);
  int clicks = 0;
  finger->attackButton->AddListener([&clicks] { ++clicks; });
  eventManger::instance->GameStart();
  // Each entry holds the total number of clicks up to the end of that show, not the clicks within
  // it. Equal neighbours therefore mean that the later show pressed nothing.
  std::vector<int> pressesPerShow;
  bool was = FingerShown();
  for (int i = 0; i < 13 * 60; ++i) {
    Frames(1);
    if (FingerShown() && !was) pressesPerShow.push_back(0);
    if (FingerShown() && !pressesPerShow.empty()) pressesPerShow.back() = clicks;
    was = FingerShown();
  }
  ASSERT_EQ(pressesPerShow.size(), 3u);
  EXPECT_GT(pressesPerShow[0], 0) << "the first show demonstrates the press";
  EXPECT_EQ(pressesPerShow[1], pressesPerShow[0]) << "no press in the second show";
  EXPECT_EQ(pressesPerShow[2], pressesPerShow[0]) << "no press in the third show";
  EXPECT_TRUE(finger->attackCheck);
}

}  // namespace
}  // namespace game::testing
