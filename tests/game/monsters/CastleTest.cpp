/*
 * Raises events on the shared event manager in a loaded battle scene and checks what they do to
 * the castle's health, label, fall and sounds. Each test calls Load first; where a blow or a fall
 * has to count, the game is started and 1.6 seconds pass before it. CastleSounds adds an audio
 * system and stores a setup callback in extra, which has to be in place before Load so that the
 * sound players exist when the events arrive.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundIndex.h"
#include "game/flow/soundManger.h"
#include "tests/game/support/BattleScene.h"

namespace game::testing {
namespace {

using Castle = BattleScene;

TEST_F(Castle, FallsOnTheFrameAfterItsHealthDropsBelowOneTenthAndRaisesGameOverOnce) {
  Load();
  int overs = 0;
  eventManger::instance->gameOver.Add(&overs, [&](const std::string&) { ++overs; });
  eventManger::instance->GameStart();
  Seconds(1.6);
  // 0.14 less the blow of 0.05 leaves 0.09. That is above zero but under a tenth, so the next
  // frame has to bring the castle down.
  fort->cHp = 0.14f;
  eventManger::instance->MonsterCastleAttack(0.05f);
  EXPECT_NEAR(fort->cHp, 0.09f, 1e-6);
  EXPECT_FALSE(fort->gameOver);
  Frames(1);
  EXPECT_TRUE(fort->gameOver);
  EXPECT_EQ(overs, 1);
  EXPECT_FLOAT_EQ(world.time().TimeScale(), 0.5f) << "time runs at half speed as it falls";
  EXPECT_FALSE(gm->gameStart);
  EXPECT_TRUE(gm->coinGameOver);
  eventManger::instance->MonsterCastleAttack(5.0f);
  // One game second at half speed lasts two real ones, and these frames must outlast it. They also
  // give a second fall the time to show up in the count.
  Frames(200);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(world.log().Count("game over"), 1u);
  EXPECT_FLOAT_EQ(world.time().TimeScale(), 1.0f) << "after one game second";
}

TEST_F(Castle, HitsAreIgnoredWhileNoDayRunsAndAStageClearRefillsIt) {
  Load();
  engine::GameObject& labelObject = world.CreateObject("HealthText");
  labelObject.AddComponent<engine::Text>();
  fort->healthText = &labelObject;
  const float full = gm->castleHealth;
  eventManger::instance->MonsterCastleAttack(10.0f);
  EXPECT_FLOAT_EQ(fort->cHp, full);
  eventManger::instance->GameStart();
  Seconds(1.6);
  eventManger::instance->MonsterCastleAttack(10.0f);
  EXPECT_FLOAT_EQ(fort->cHp, full - 10.0f);
  const auto label = [&] { return fort->healthText->GetComponent<engine::Text>()->text; };
  const std::string most = std::to_string(static_cast<int>(full));
  EXPECT_EQ(label(), std::to_string(static_cast<int>(full) - 10) + " / " + most)
      << "the label drains with the bar beside the most it holds";
  // A blow of 10 against 5 overshoots zero, and the label must stop at 0 rather than show a
  // negative number. No frame runs before the stage clear, so the fall is not noticed in between.
  fort->cHp = 5.0f;
  eventManger::instance->MonsterCastleAttack(10.0f);
  EXPECT_EQ(label(), "0 / " + most);
  eventManger::instance->StageClear();
  EXPECT_FLOAT_EQ(fort->cHp, full);
  EXPECT_EQ(label(), most + " / " + most);
}

TEST_F(Castle, ALevelUpRefillsButAnAccessoryOnlyRaisesTheCeiling) {
  Load();
  eventManger::instance->GameStart();
  Seconds(1.6);
  fort->cHp = 50.0f;
  record().level[2] += 1;
  eventManger::instance->LevelUp(2, {});
  EXPECT_FLOAT_EQ(fort->cHp, gm->castleHealth);
  fort->cHp = 50.0f;
  // As after a level-up of the equipped accessory: the controller holds the new bonus and the
  // castle is asked to recompute.
  gm->acceDamage = 20.0f;
  fort->AcceOnOff("castle");
  Seconds(0.25);
  EXPECT_FLOAT_EQ(fort->cHp, 50.0f);
  // An accessory value of 20 means a factor of 1.2: at level 2 the ceiling would be 2 * 100 * 1.2
  // = 240, while health stays at 50.
  EXPECT_FLOAT_EQ(gm->castleHealth, static_cast<float>(record().level[2]) * 100.0f * 1.2f);
}

TEST_F(Castle, WhileTheStoreIsOpenAFallHasNoSlowMotion) {
  Load();
  eventManger::instance->GameStart();
  Seconds(1.6);
  gm->StoreOn();
  // Health is written directly, without a blow, so the frame's own check has to find the fall.
  fort->cHp = 0.0f;
  Frames(1);
  EXPECT_TRUE(fort->gameOver);
  EXPECT_FLOAT_EQ(world.time().TimeScale(), 1.0f);
}

// The battle scene with the sound controller and the content's clips, without a sound device.
class CastleSounds : public BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    // SDL chooses its driver when audio is initialised, so the variable must be set before the
    // audio system is added.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    world.AddSystem<engine::AudioSystem>(world, engine::AudioSettings{});
    extra = [](engine::World& w) {
      SoundIndex clips;
      const auto text = w.content().Read("sounds/sounds.json");
      ASSERT_TRUE(text.has_value());
      ASSERT_EQ(ParseSoundIndex(*text, clips), "");
      w.CreateObject("SoundManager").AddComponent<soundManger>().AddPlayers(clips, false);
    };
  }
  engine::AudioSource& player(std::size_t i) { return *soundManger::instance->efsound[i]; }
  std::string clip(int n) { return soundManger::instance->efclip[static_cast<std::size_t>(n)]; }
};

TEST_F(CastleSounds, ABlowTheFallAndItsOwnLevelUpEachPlayTheirSound) {
  Load();
  eventManger::instance->GameStart();
  Seconds(1.6);
  struct Case {
    const char* what;
    std::function<void()> act;
    std::size_t player;
    int clip;
  };
  const Case cases[] = {
      {"a blow", [] { eventManger::instance->MonsterCastleAttack(1.0f); }, 0, 4},
      {"its level-up", [] { eventManger::instance->LevelUp(2, {}); }, 1, 6},
      {"the fall",
       [this] {
         fort->cHp = 0.0f;
         Frames(1);
       },
       0, 5},
  };
  for (const Case& c : cases) {
    // The blow and the fall share player 0, so all players are silenced first; otherwise a sound
    // left from the case before could pass for this one.
    for (auto& p : soundManger::instance->efsound)
      p->Stop();
    c.act();
    EXPECT_TRUE(player(c.player).IsPlaying()) << c.what;
    EXPECT_EQ(player(c.player).clip(), clip(c.clip)) << c.what;
  }
  for (auto& p : soundManger::instance->efsound)
    p->Stop();
  eventManger::instance->LevelUp(0, {});
  EXPECT_FALSE(player(1).IsPlaying()) << "the knight's level-up is not the castle's";
}

}  // namespace
}  // namespace game::testing
