/*
 * Follows a buff from its toggle through the confirmation panel and a rewarded video to the
 * record. Switching a toggle on opens the panel, RewardCall shows the video if one has loaded, and
 * the buff is granted only if the video reports a reward. The test plays the video's part by
 * calling FinishLoad, Earn and Close, then runs frames so that the game can act on them.
 */
#include <gtest/gtest.h>

#include "engine/services/TestRewardedVideo.h"
#include "engine/ui/Toggle.h"
#include "game/flow/skilltimer.h"
#include "game/services/rewardAds.h"
#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

// The gold and attack buffs with their toggles and timers, the confirmation panel and the
// rewarded video on a test client.
class RewardAdsTest : public EconomyScene {
 protected:
  void SetUp() override {
    EconomyScene::SetUp();
    extra = [this](engine::World& w) {
      for (int i = 0; i < 2; ++i) {
        auto& o = w.CreateObject("Buff" + std::to_string(i));
        toggles[i] = &o.AddComponent<engine::Toggle>();
        auto& t = o.AddComponent<skilltimer>();
        t.time = 900.0;
        t.timerNum = i;
        t.buffType = true;
        t.switchOff = toggles[i];
        t.timerText = &TextObject(w, "Text", &o);
        // The manager reaches each buff by this index, which matches timerNum and the buffToggle
        // entry checked in the tests.
        gm->skilltimer[i] = &t;
      }
      // The panel starts inactive, so a test that finds it shown knows that a toggle opened it.
      auto& banner = w.CreateObject("AdsBanner", nullptr, false);
      for (const char* child : {"Window", "Title", "Text"})
        TextObject(w, child, &banner);
      gm->adsBanner = &banner;
      ads = &w.CreateObject("Ads").AddComponent<rewardAds>();
      ads->client = &video;
    };
    Load();
  }

  engine::TestRewardedVideo video;
  engine::Toggle* toggles[2] = {};
  rewardAds* ads = nullptr;
};

TEST_F(RewardAdsTest, WatchBeforeAVideoHasLoadedSaysSoAndLoadsOneAfterAFailure) {
  EXPECT_EQ(video.initializations, 1);
  EXPECT_EQ(video.loads, 1);
  ads->RewardCall();
  EXPECT_EQ(BubbleText(ui->storeText), "The video is still loading. Try again in a moment!");
  EXPECT_EQ(video.loads, 1) << "one load is on its way";
  video.FinishLoad(false);
  Frames(1);
  EXPECT_GT(ads->RetryIn(), 0.0);
  // A retry is already scheduled, but asking again starts the load at once instead of waiting for
  // it.
  ads->RewardCall();
  EXPECT_EQ(video.loads, 2);
  EXPECT_EQ(video.shows, 0);
}

TEST_F(RewardAdsTest, WatchedVideoGrantsOnceTheBuffPendingWhenItWasShown) {
  video.FinishLoad(true);
  Frames(1);
  toggles[0]->SetIsOn(true);
  EXPECT_TRUE(Shown(gm->adsBanner));
  ads->RewardCall();
  EXPECT_EQ(video.shows, 1);
  // The pending buff changes while the video plays; the grant must still go to buff 0, the one
  // pending at RewardCall.
  gm->adsNum = 1;
  video.Earn();
  // A second reward from the same showing must add nothing, so AchievePoint[17] ends at 1.
  video.Earn();
  video.Close();
  Frames(2);
  EXPECT_TRUE(record().buffToggle[0]);
  EXPECT_FALSE(record().buffToggle[1]);
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_EQ(record().AchievePoint[17], 1);
  EXPECT_FALSE(Shown(gm->adsBanner));
  EXPECT_FALSE(ui->pannelOnflag);
  EXPECT_EQ(video.loads, 2) << "a closed video is followed by a new one";
}

TEST_F(RewardAdsTest, ClosedEarlyTheVideoGrantsNothingAndThePanelCloseTurnsTheToggleOff) {
  video.FinishLoad(true);
  Frames(1);
  toggles[0]->SetIsOn(true);
  ads->RewardCall();
  // Closing without Earn leaves the buff ungranted, and the toggle stays on until the panel is
  // closed.
  video.Close();
  Frames(1);
  EXPECT_FALSE(record().buffToggle[0]);
  gm->AdsBannerOff();
  EXPECT_FALSE(toggles[0]->isOn());
  // The toggle must stay usable, so that the player can ask for the buff again.
  EXPECT_TRUE(toggles[0]->interactable);
  EXPECT_FALSE(ui->pannelOnflag);
}

TEST_F(RewardAdsTest, PanelCloseAfterSwitchingAGrantedBeforeBuffOnAgainLeavesItOff) {
  // Granted before, switched off since: its time is kept, its flag is clear.
  gm->skilltimer[0]->time = 900.0;
  toggles[0]->SetIsOn(true);
  EXPECT_TRUE(Shown(gm->adsBanner));
  EXPECT_TRUE(toggles[0]->isOn());
  // The 900 seconds still on the timer do not count as a grant; with the flag clear, closing the
  // panel turns the toggle back off.
  gm->AdsBannerOff();
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_FALSE(record().buffToggle[0]);
}

}  // namespace
}  // namespace game::testing
