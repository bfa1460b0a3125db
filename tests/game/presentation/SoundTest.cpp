/*
 * Checks which clip each sound call plays, on which of the effect players and at what volume,
 * while the store opens, sounds overlap, volumes change and power saving runs. The scene tests
 * load a world first, then call the sound controller or move the option controls and read the
 * players back. The Options fixture adds a panel to that scene through the `extra` hook, so its
 * controls exist only once the scene is built. The saved record is the shared state: sliders write
 * to it, and a panel that is shown reads it. The last test parses index text with no scene at all.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/presentation/OptionSet.h"
#include "game/presentation/esounOnOff.h"
#include "game/scene/PresentationReaders.h"
#include "tests/game/support/PresentationScene.h"

namespace game::testing {
namespace {

using Sound = PresentationScene;

// Run before each case, so a player found playing afterwards was started by that case's own call
// and not by an earlier one.
void StopAll(soundManger& s) {
  for (auto& p : s.efsound)
    p->Stop();
}

TEST_F(Sound, StoreOpenSilencesBattleSoundsButNotButtonsLevelUpsOrReveals) {
  Load();
  struct Case {
    const char* what;
    std::function<void(soundManger&)> call;
    std::size_t player;
    int clip;
    // False for the calls that use player 0, true for those that use players 1 and 2.
    bool heardInStore;
  };
  const Case cases[] = {
      {"hit", [](soundManger& s) { s.SoundEffect(1); }, 0, 1, false},
      {"coin", [](soundManger& s) { s.SoundEffect(2); }, 0, 2, false},
      {"castle hit", [](soundManger& s) { s.SoundEffect(4); }, 0, 4, false},
      {"swing", [](soundManger& s) { s.PlayerAttack(); }, 0, 0, false},
      {"button", [](soundManger& s) { s.ButtonSound(); }, 2, 3, true},
      {"level-up", [](soundManger& s) { s.SoundLevel(6); }, 1, 6, true},
      {"card reveal", [](soundManger& s) { s.StoreBoxOpen(); }, 1, 7, true},
  };
  // The closed pass comes first and expects every call to be heard, which shows that the silence
  // in the open pass comes from the store flag and not from a call that never works.
  for (const bool storeOpen : {false, true}) {
    gameManger::instance->storeOnOff = storeOpen;
    for (const Case& c : cases) {
      StopAll(sound());
      c.call(sound());
      // With the store open, "hit" gives false || false, so player 0 must stay silent, while
      // "button" gives false || true and must be heard on player 2.
      const bool heard = !storeOpen || c.heardInStore;
      EXPECT_EQ(player(c.player).IsPlaying(), heard) << c.what << ", store open " << storeOpen;
      // The clip is compared only when a sound is due; for a silenced call the test sets no rule
      // about what the player holds.
      if (heard) {
        EXPECT_EQ(player(c.player).clip(), clip(c.clip)) << c.what;
      }
    }
  }
}

// Player 0 is shared by hits, coins and the swing. SoundEffect takes it over even in mid-clip,
// whereas PlayerAttack starts only when the player is idle.
TEST_F(Sound, HitsCutEachOtherButTheSwingWaitsForTheBattlePlayer) {
  Load();
  sound().SoundEffect(1);
  sound().SoundEffect(2);
  EXPECT_EQ(player(0).clip(), clip(2)) << "the second battle sound replaces the first";
  sound().PlayerAttack();
  EXPECT_EQ(player(0).clip(), clip(2)) << "the swing does not cut the coin sound";
  // The limit of 600 frames keeps a clip that never ends from hanging the run; the assertion after
  // the loop then reports it.
  for (int i = 0; i < 600 && player(0).IsPlaying(); ++i)
    Frames(1);
  ASSERT_FALSE(player(0).IsPlaying());
  sound().PlayerAttack();
  EXPECT_TRUE(player(0).IsPlaying());
  EXPECT_EQ(player(0).clip(), clip(0));
  sound().SoundEffect(4);
  EXPECT_EQ(player(0).clip(), clip(4)) << "a hit does cut the swing";
  EXPECT_TRUE(player(0).IsPlaying());
}

// The options panel with its sliders, power switch and looks, and the power-saving cover.
class Options : public PresentationScene {
 protected:
  void SetUp() override {
    PresentationScene::SetUp();
    // The hook is only stored here. `options` stays null until it has run during Build, so tests
    // must load the scene before they touch the panel.
    extra = [this](engine::World& w) {
      auto& panel = w.CreateObject("OptionPannel");
      options = &panel.AddComponent<OptionSet>();
      // The component sits on the very object it hides, so closing the panel also deactivates the
      // OptionSet itself.
      options->optionPannel = &panel;
      // Both arrays go by position: slider 0 is music and slider 1 effects, as in soundVolum,
      // while look 0 stands for the switch being on and look 1 for off.
      for (std::size_t i = 0; i < 2; ++i) {
        options->Slider[i] =
            &w.CreateObject("Slider" + std::to_string(i), &panel).AddComponent<engine::Slider>();
        options->powerObj[i] = &w.CreateObject("PowerLook" + std::to_string(i), &panel);
      }
      options->powerToggle = &w.CreateObject("PowerToggle", &panel).AddComponent<engine::Toggle>();
      // The cover has no parent and starts inactive, so it can be shown while the panel is hidden.
      options->powerOnObj = &w.CreateObject("PowerCover", nullptr, false);
      options->powerOnObj->AddComponent<engine::Button>();
    };
  }

  // The volumes go into the record after Build, which makes the record available, and before the
  // first frame, after which the tests expect sliders and players to have taken them over.
  void LoadWithVolumes(float music, float effects) {
    Build();
    record().soundVolum = {music, effects};
    Frames(1);
  }
  // Music has a source of its own; the three effect players must all carry the one effects volume.
  void ExpectVolumes(float music, float effects) {
    EXPECT_FLOAT_EQ(sound().bgsSource->volume(), music);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(player(i).volume(), effects) << "effect player " << i;
  }

  OptionSet* options = nullptr;
};

TEST_F(Options, SlidersShowAndStoreTheVolumesAndReachEveryPlayer) {
  LoadWithVolumes(0.3f, 0.6f);
  ExpectVolumes(0.3f, 0.6f);
  EXPECT_FLOAT_EQ(options->Slider[0]->value(), 0.3f);
  EXPECT_FLOAT_EQ(options->Slider[1]->value(), 0.6f);

  // Zero is a valid setting, not a missing one: the effects fall silent, the music keeps 0.3, and
  // the next move brings the effects back.
  options->Slider[1]->SetValue(0.0f);
  ExpectVolumes(0.3f, 0.0f);
  options->Slider[1]->SetValue(0.8f);
  ExpectVolumes(0.3f, 0.8f);
  options->Slider[0]->SetValue(0.5f);
  ExpectVolumes(0.5f, 0.8f);
  EXPECT_EQ(record().soundVolum, (std::vector<float>{0.5f, 0.8f}));

  // Writing to the record alone is not expected to move the sliders. The panel has to be hidden
  // and shown again, since activating a panel that is already active would change nothing.
  record().soundVolum = {0.1f, 0.2f};
  options->gameObject().SetActive(false);
  options->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(options->Slider[0]->value(), 0.1f) << "a shown panel reads the record again";
  EXPECT_FLOAT_EQ(options->Slider[1]->value(), 0.2f);
}

TEST_F(Options, PowerSavingMutesEverythingAfterHalfASecondUntilTheCoverIsPressed) {
  LoadWithVolumes(0.7f, 0.4f);
  options->powerToggle->SetIsOn(true);
  EXPECT_TRUE(options->powerObj[0]->activeSelf());
  EXPECT_FALSE(options->powerObj[1]->activeSelf());
  EXPECT_TRUE(player(2).IsPlaying()) << "the switch clicks";
  // The two waits bracket the half-second delay: at 0.4 seconds nothing is muted yet, and at 0.4 +
  // 0.2 = 0.6 seconds everything is.
  Seconds(0.4);
  EXPECT_FALSE(sound().powerOn);
  ExpectVolumes(0.7f, 0.4f);

  Seconds(0.2);
  EXPECT_TRUE(sound().powerOn);
  ExpectVolumes(0.0f, 0.0f);
  EXPECT_TRUE(options->powerOnObj->activeSelf());
  EXPECT_FALSE(options->optionPannel->activeSelf());
  // The toggle is back to off although power saving is now running; the state is held by powerOn,
  // not by the switch.
  EXPECT_FALSE(options->powerToggle->isOn());
  EXPECT_FALSE(options->powerObj[0]->activeSelf());
  EXPECT_TRUE(options->powerObj[1]->activeSelf());
  // Muting touches the players only. The record keeps 0.7 and 0.4, the volumes expected again once
  // the cover is pressed.
  EXPECT_EQ(record().soundVolum, (std::vector<float>{0.7f, 0.4f})) << "the saved volumes stay";

  ASSERT_TRUE(options->powerOnObj->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(sound().powerOn);
  ExpectVolumes(0.7f, 0.4f);
  EXPECT_FALSE(options->powerOnObj->activeSelf());
}

// An open store keeps the object's sound from playing but leaves its volume at 0.4; power saving
// lets it play at volume 0.
TEST_F(Sound, ObjectsWithTheirOwnPlayerTakeTheEffectsVolumeWhenTheyStart) {
  Load();
  record().soundVolum = {1.0f, 0.4f};
  struct Case {
    bool storeOpen;
    bool powerOn;
    bool playing;
    float volume;
  };
  for (const Case& c : {Case{false, false, true, 0.4f}, Case{true, false, false, 0.4f},
                        Case{false, true, true, 0.0f}}) {
    gameManger::instance->storeOnOff = c.storeOpen;
    sound().powerOn = c.powerOn;
    // Created inactive, so that the source, its play-on-awake setting and esounOnOff are all in
    // place before SetActive wakes them together.
    auto& object = world.CreateObject("Arrow", nullptr, false);
    auto& own = object.AddComponent<engine::AudioSource>(clip(1));
    own.SetPlayOnAwake(true);
    object.AddComponent<esounOnOff>();
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(own.IsPlaying(), c.playing) << "store " << c.storeOpen << ", power " << c.powerOn;
    EXPECT_FLOAT_EQ(own.volume(), c.volume) << "store " << c.storeOpen << ", power " << c.powerOn;
    world.Destroy(object);
  }
}

TEST_F(Sound, TheReaderGivesTheControllerTheIndexedClipsAndItsOwnPlayers) {
  PrefabBuilder builder;
  RegisterPresentationReaders(builder);
  const auto description = nlohmann::json::parse(
      R"({"name": "Sound", "components": [{"type": "soundManger", "musicLoop": true}]})");
  auto& object = builder.Build(world, description, "sound.json", nullptr);
  const auto* s = object.GetComponent<soundManger>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->efclip[1], "sounds/sfx1_hit.json");
  EXPECT_EQ(s->efclip[7], "sounds/sfx7_card.json");
  EXPECT_EQ(s->bgsSource->clip(), "sounds/music_battle.json");
  EXPECT_TRUE(s->bgsSource->loop());
  // One source for the music and three for the effects.
  EXPECT_EQ(object.GetComponents<engine::AudioSource>().size(), 4u);
  EXPECT_NE(s->efsound[0], s->efsound[1]);
  EXPECT_NE(s->efsound[1], s->efsound[2]);

  const auto missing = nlohmann::json::parse(
      R"({"name": "Sound", "components": [{"type": "soundManger", "clips": "nothing.json"}]})");
  EXPECT_THROW(builder.Build(world, missing, "sound.json", nullptr), std::runtime_error);
}

TEST(SoundIndexTest, EveryNumberedClipMustBeNamed) {
  SoundIndex index;
  struct Case {
    const char* text;
    const char* error;
  };
  // Clips 0 to 6 without the last one, so each text built from it decides for itself what to do
  // about clip 7.
  const std::string upToSix =
      R"("0":"a.json","1":"b.json","2":"c.json","3":"d.json","4":"e.json","5":"f.json","6":"g.json")";
  for (const Case& c : {
           Case{"[1, 2", "not valid JSON"},
           Case{R"({"clips": {}})", "needs an object with the object \"sounds\""},
           Case{R"({"sounds": {"0": "a.json"}})", "\"sounds\" must name clip \"1\" by its path"},
       }) {
    // ParseSoundIndex returns its error as text and an empty string on success. With only "0"
    // given, the error names clip 1, the first gap.
    EXPECT_EQ(ParseSoundIndex(c.text, index), c.error) << c.text;
  }
  EXPECT_EQ(ParseSoundIndex("{\"sounds\": {" + upToSix + "}}", index),
            "\"sounds\" must name clip \"7\" by its path");
  EXPECT_EQ(ParseSoundIndex("{\"sounds\": {" + upToSix + ",\"7\":\"h.json\",\"music\":3}}", index),
            "\"music\" must be a path");
  // Asserted, because the checks below read an index that only a successful parse is sure to have
  // filled.
  ASSERT_EQ(ParseSoundIndex("{\"sounds\": {" + upToSix + ",\"7\":\"h.json\"}}", index), "");
  EXPECT_EQ(index.efclip[7], "h.json");
  EXPECT_EQ(index.music, "") << "a scene may have no music";
}

}  // namespace
}  // namespace game::testing
