/*
 * Tests what happens around the end and the start of a day: the game-over panel with its choices,
 * the automatic replay, the first-start guidance and stories, and the back key. Each test loads
 * the scene, sets the day played and the saved day, raises a manager event or presses a control,
 * and then steps time to just before and just after the expected moment. Delays are therefore
 * checked from both sides, and the time LoseDay itself uses up counts towards them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/persistence/SaveSystem.h"
#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

// Adds shortcuts for reaching the game-over panel and for asking which of its three choices is
// offered.
class GameOver : public EconomyScene {
 protected:
  // Plays to the game-over panel of a day: `day` played, `saved` the furthest day.
  void LoseDay(int day, int saved) {
    // The two days are set apart because the choices use both: a restart resumes at the saved day,
    // while the step back counts from the day played.
    record().Day() = saved;
    gm->Day = day;
    eventManger::instance->GameOver();
    // The panel opens half a second after the fall; the extra 0.05 s makes sure it is open on
    // return. Timings in the tests must add this 0.55 s.
    Seconds(0.55);
  }
  // Index 0 is the automatic replay indicator, 1 the restart and 2 the step back, whose lock is
  // `key`.
  bool Open(std::size_t i) { return Shown(ui->replayButton[i]); }
};

TEST_F(GameOver, ALostDayOpensThePanelAfterHalfASecondAndSaves) {
  Load();
  const auto file = SaveSystem::SavePath(*platform);
  // Any earlier save is removed first, so the file found below can only come from the game over.
  std::filesystem::remove(file);
  record().Day() = 4;
  gm->Day = 4;
  eventManger::instance->GameOver();
  EXPECT_TRUE(std::filesystem::exists(file)) << "game over is a save point";
  Seconds(0.45);
  EXPECT_FALSE(Shown(ui->gameOver));
  // 0.45 s and 0.1 s bracket the half second: the panel is still closed at 0.45 s and open at 0.55
  // s.
  Seconds(0.1);
  EXPECT_TRUE(Shown(ui->gameOver));
  EXPECT_FALSE(Open(0));
  EXPECT_TRUE(Open(1));
  EXPECT_TRUE(Open(2));
  EXPECT_FALSE(Shown(ui->key)) << "at the saved day above day 2 the step back is open";

  // Removed again, otherwise the file written at game over would satisfy the check on the game
  // start.
  std::filesystem::remove(file);
  ui->LastRestart();
  EXPECT_EQ(gameStarts, 1);
  EXPECT_TRUE(std::filesystem::exists(file)) << "game start is a save point";
  // Three frames at 60 per second are 0.05 s, just past the 0.03 s delay.
  Frames(3);
  EXPECT_FALSE(Shown(ui->gameOver)) << "hidden 0.03 s after the restart";
}

TEST_F(GameOver, OnDayTwoTheStepBackIsLocked) {
  Load();
  // Two days back from day 2 would be day 0, so the choice is locked and pressing it neither moves
  // the day nor starts a game.
  LoseDay(2, 2);
  EXPECT_TRUE(Shown(ui->key));
  ui->Day2Restart();
  EXPECT_EQ(gameStarts, 0);
  EXPECT_EQ(gm->Day, 2);
}

TEST_F(GameOver, TheStepBackGoesTwoDaysOnceAndIsLockedUntilTheSavedDayIsReached) {
  Load();
  LoseDay(30, 30);
  ui->Day2Restart();
  EXPECT_EQ(gm->Day, 28);
  EXPECT_EQ(gameStarts, 1);
  // Day 28 is now played while 30 stays the saved day. Being below the saved day locks a second
  // step, which would otherwise lead to day 26.
  LoseDay(28, 30);
  EXPECT_TRUE(Shown(ui->key));
  ui->Day2Restart();
  EXPECT_EQ(gm->Day, 28);
  EXPECT_EQ(gameStarts, 1);
  ui->LastRestart();
  EXPECT_EQ(gm->Day, 30) << "the restart choice resumes at the saved day";
}

// The lock over the choice is laid out only with the panel, so a double press must not get by it.
TEST_F(GameOver, TwoQuickPressesOfTheStepBackGoBackTwoDaysOnly) {
  Load();
  LoseDay(4, 4);
  ui->Day2Restart();
  // Pressed again within the same frame. Without a check in the handler itself the day would go
  // from 4 to 2 and then to 0.
  ui->Day2Restart();
  EXPECT_EQ(gm->Day, 2);
  Frames(1);
  ui->Day2Restart();
  EXPECT_EQ(gm->Day, 2);
  EXPECT_EQ(gameStarts, 1);
}

TEST_F(GameOver, AutoReplayRestartsTheSavedDayTwoAndAHalfSecondsAfterTheFall) {
  Load();
  record().autoReplay = true;
  LoseDay(6, 7);
  EXPECT_TRUE(Open(0)) << "the indicator shows instead of the choices";
  EXPECT_FALSE(Open(1));
  EXPECT_FALSE(Open(2));
  // 0.55 s have already passed in LoseDay, so this reaches 2.45 s and the next step 2.55 s, either
  // side of the 2.5 s wait.
  Seconds(1.9);
  EXPECT_EQ(gameStarts, 0);
  Seconds(0.1);
  EXPECT_EQ(gameStarts, 1);
  // The lost day was 6, but the replay takes up the saved day 7.
  EXPECT_EQ(gm->Day, 7);
}

TEST_F(GameOver, SwitchingAutoReplayOffDuringTheWaitCancelsTheRestart) {
  Load();
  record().autoReplay = true;
  // Brings the control in line with the record without raising its event. Switching it off below
  // is then a real change that reaches the listener.
  ui->autoReplay->SetIsOnWithoutNotify(true);
  LoseDay(6, 6);
  ui->autoReplay->SetIsOn(false);
  EXPECT_FALSE(record().autoReplay);
  EXPECT_FALSE(Open(0));
  EXPECT_TRUE(Open(1));
  // Twice the normal 2.5 s wait, so a restart left pending would have shown up.
  Seconds(5);
  EXPECT_EQ(gameStarts, 0);
}

TEST_F(GameOver, SwitchingAutoReplayOnOnThePanelRestartsASecondLater) {
  Load();
  ui->autoReplay->SetIsOn(true);
  EXPECT_FALSE(record().autoReplay) << "with the panel hidden the switch changes nothing";
  // Put back silently, so that switching on below is a change again and raises the event with the
  // panel open.
  ui->autoReplay->SetIsOnWithoutNotify(false);
  LoseDay(8, 9);
  ui->autoReplay->SetIsOn(true);
  EXPECT_TRUE(record().autoReplay);
  EXPECT_TRUE(Open(0));
  // The second counts from the switch, not from the fall: 0.95 s is too early and 1.05 s is
  // enough.
  Seconds(0.95);
  EXPECT_EQ(gameStarts, 0);
  Seconds(0.1);
  EXPECT_EQ(gameStarts, 1);
  EXPECT_EQ(gm->Day, 9);
  // Long enough to pass the moment 2.5 s after the fall, when a second start would come if the
  // panel's restart still ran.
  Seconds(3);
  EXPECT_EQ(gameStarts, 1) << "the panel's own pending restart was stopped";
}

TEST_F(GameOver, TheFirstStartOfAFreshSavePointsThreeTimesThenTellsTheFirstStory) {
  Load();
  ASSERT_EQ(record().tutoNum, 0);
  gm->Day = 1;
  int fingerShows = 0;
  bool wasShown = false;
  eventManger::instance->GameStart();
  EXPECT_EQ(record().tutoNum, 1);
  // 1017 frames, or 16.95 s, end just before the story is due at 17 s; the six frames after the
  // loop carry the clock to 17.05 s.
  for (int frame = 0; frame < 60 * 17 - 3; ++frame) {
    Frames(1);
    const bool shown = Shown(ui->tutoFinger);
    // Counts only changes from hidden to shown, so a finger that stays up for many frames counts
    // once.
    if (shown && !wasShown) ++fingerShows;
    wasShown = shown;
  }
  EXPECT_EQ(fingerShows, 3);
  EXPECT_FALSE(Shown(ui->storyText));
  Frames(6);
  EXPECT_TRUE(Shown(ui->storyText));
  EXPECT_EQ(BubbleText(ui->storyText),
            "Monsters are marching on the castle! Hold the gate until nightfall!");
  Seconds(5.1);
  EXPECT_FALSE(Shown(ui->storyText));

  // A later start on day 1 tells the story only, after 5 s.
  eventManger::instance->GameStart();
  Seconds(4.9);
  EXPECT_FALSE(Shown(ui->storyText));
  Seconds(0.2);
  EXPECT_TRUE(Shown(ui->storyText));
  EXPECT_FALSE(Shown(ui->tutoFinger));
}

TEST_F(GameOver, DaysWithoutAStoryShowNone) {
  Load();
  record().tutoNum = 2;
  gm->Day = 6;
  eventManger::instance->GameStart();
  // Well past the 5 s after which a day with a story shows it.
  Seconds(12);
  EXPECT_FALSE(Shown(ui->storyText));
}

TEST_F(GameOver, TheBackKeyTogglesTheExitBannerOnlyWithNoPanelOpen) {
  engine::GameObject* panel = nullptr;
  extra = [&panel](engine::World& w) {
    // A layer-0 panel whose close button the key presses, but which stays open.
    panel = &w.CreateObject("Results");
    auto& close = w.CreateObject("Close", panel);
    close.AddComponent<escapeRun>().realButton = &close.AddComponent<engine::Button>();
    // Hidden once built, so the first presses meet an empty screen and the panel can be opened
    // later in the test.
    panel->SetActive(false);
  };
  Load();
  Back();
  EXPECT_TRUE(Shown(ui->exitBanner));
  EXPECT_TRUE(ui->exitOnOff);
  Back();
  EXPECT_FALSE(Shown(ui->exitBanner));
  EXPECT_FALSE(ui->exitOnOff);
  panel->SetActive(true);
  Back();
  EXPECT_FALSE(Shown(ui->exitBanner));
  // The test never called PannelONFlag: the press itself found the open panel and set the flag.
  EXPECT_TRUE(ui->pannelOnflag);
}

// The flags follow the screen: a flag left set with nothing open, or cleared while a panel
// still is, must not change what the key does.
TEST_F(GameOver, TheBackKeyAnswersWhatIsOpenWhateverTheFlagsWereLeftAt) {
  engine::GameObject* panel = nullptr;
  int closes = 0;
  extra = [&panel, &closes](engine::World& w) {
    panel = &w.CreateObject("QuestBox");
    auto& close = w.CreateObject("Close", panel);
    auto& button = close.AddComponent<engine::Button>();
    close.AddComponent<escapeRun>().realButton = &button;
    // The click listener outlives the builder call, so it keeps its own copy of the pointer
    // instead of a reference.
    engine::GameObject* self = panel;
    button.AddListener([self, &closes] {
      ++closes;
      self->SetActive(false);
    });
    panel->SetActive(false);
  };
  Load();
  // Raises the flag with no panel on screen. The key must still open the banner and put the flag
  // right.
  ui->PannelONFlag();
  Back();
  EXPECT_TRUE(Shown(ui->exitBanner)) << "a flag left set with nothing open";
  EXPECT_FALSE(ui->pannelOnflag);
  ui->ExitBannerOff();

  panel->SetActive(true);
  // The opposite mismatch: the panel is open but its flag is down, and the press must go to the
  // panel's close button.
  ui->pannelOnflag = false;
  Back();
  EXPECT_EQ(closes, 1) << "a flag cleared under an open panel";
  EXPECT_FALSE(Shown(ui->exitBanner));
}

TEST_F(GameOver, ClosingAPanelClearsItsLayerOnlyWhenNothingOfTheLayerIsLeftOpen) {
  engine::GameObject* panels[2] = {};
  extra = [&panels](engine::World& w) {
    for (auto*& panel : panels) {
      panel = &w.CreateObject("Panel");
      auto& close = w.CreateObject("Close", panel);
      close.AddComponent<escapeRun>().realButton = &close.AddComponent<engine::Button>();
    }
  };
  Load();
  ui->PannelONFlag();
  // The panel is hidden before PannelOFFFlag is called, because that call looks at what is still
  // open to decide on the flag.
  panels[0]->SetActive(false);
  ui->PannelOFFFlag();
  EXPECT_TRUE(ui->pannelOnflag) << "the other panel is still open";
  panels[1]->SetActive(false);
  ui->PannelOFFFlag();
  EXPECT_FALSE(ui->pannelOnflag);
}

TEST_F(GameOver, OneBackPressClosesOnlyTheTopMostPanelLayer) {
  engine::GameObject* panels[2] = {};
  extra = [&panels](engine::World& w) {
    for (int layer : {0, 2}) {
      auto& panel = w.CreateObject("Layer" + std::to_string(layer));
      auto& close = w.CreateObject("Close", &panel);
      auto& button = close.AddComponent<engine::Button>();
      auto& run = close.AddComponent<escapeRun>();
      // Layer 2 is marked by pannel02; the layer 0 button leaves it false. The closing handlers
      // below lower the flag of the matching layer.
      run.pannel02 = layer == 2;
      run.realButton = &button;
      engine::GameObject* self = &panel;
      button.AddListener([self, layer] {
        self->SetActive(false);
        if (layer == 2) uiManger::instance->PannelOFFFlag02();
        if (layer == 0) uiManger::instance->PannelOFFFlag();
      });
      // Layers 0 and 2 land in slots 0 and 1.
      panels[layer / 2] = &panel;
    }
  };
  Load();
  ui->PannelONFlag();
  ui->PannelONFlag02();
  // One press per layer: this one closes layer 2, the second closes layer 0, and the third finds
  // nothing open and brings up the banner.
  Back();
  EXPECT_TRUE(panels[0]->activeSelf());
  EXPECT_FALSE(panels[1]->activeSelf());
  Back();
  EXPECT_FALSE(panels[0]->activeSelf());
  EXPECT_FALSE(Shown(ui->exitBanner));
  Back();
  EXPECT_TRUE(Shown(ui->exitBanner)) << "with every layer closed the key asks to leave";
}

}  // namespace
}  // namespace game::testing
