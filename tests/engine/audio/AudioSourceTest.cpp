/*
 * Plays clips held in memory through AudioSource components and checks what the AudioSystem and
 * SDL_mixer report, with SDL's dummy driver standing in for a sound card. The fixtures differ in
 * the settings they hand to the system: with the defaults the dummy driver counts as no device and
 * playing is a matter of elapsed time, with another it is accepted and the mixer really runs, and
 * with a third the device opens only once a scene is built. The tests without a device step the
 * world frame by frame; those with one look at the channels straight after each call.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundError.h"
#include "engine/audio/SoundReader.h"
#include "engine/audio/Synthesizer.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A 0.5 s tone, a 10 s tone, a patch that lacks its frequency and a one-second tune.
const ContentFile kFiles[] = {
    {"sounds/half.json", R"({"kind": "patch", "waveform": "sine", "frequency": 440,
                             "duration": 0.45, "envelope": {"release": 0.05}})"},
    {"sounds/long.json", R"({"kind": "patch", "waveform": "sine", "frequency": 220,
                             "duration": 9.95, "envelope": {"release": 0.05}})"},
    {"sounds/broken.json", R"({"kind": "patch", "waveform": "sine", "duration": 0.1})"},
    {"sounds/tune.json", R"({"kind": "music", "tempo": 240, "tracks": [
       {"name": "lead", "instrument": {"waveform": "square", "envelope": {"release": 0.05}},
        "notes": [[60, 1], [64, 1], [67, 2]]}]})"},
};

// Sets the driver before any AudioSystem of a fixture opens, so a machine with a sound card
// runs the same tests.
struct DummyAudioDriver {
  // The last argument overwrites a driver already named in the environment. The variable stays set
  // for the rest of the process.
  DummyAudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// The driver is set by a base class and not by a member because bases are constructed before
// members: the variable is in place by the time audio is initialised below.
class AudioFixture : public testing::Test, DummyAudioDriver {
 protected:
  // The initialiser of audio uses world, so world has to stay declared before it.
  explicit AudioFixture(AudioSettings settings)
      : audio(world.AddSystem<AudioSystem>(world, settings)) {
    world.SetContent(ContentSource::Embedded(kFiles));
  }

  // Adds a player at full volume on an object of its own. The counter is raised first, so the
  // names run player1, player2 and so on within one test. The component belongs to the object, so
  // the reference must not be used once that object is destroyed.
  AudioSource& Player(std::string clip, bool loop = false) {
    GameObject& object = world.CreateObject("player" + std::to_string(++players_));
    return object.AddComponent<AudioSource>(std::move(clip), 1.0f, loop);
  }

  // Steps the world in frames of 0.1 s. The small margin absorbs rounding: ten additions of 0.1
  // give slightly less than 1.0, so without it RunFor(1.0) would run an eleventh frame.
  void RunFor(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 0.1)
      world.Frame(0.1);
  }

  World world;
  AudioSystem& audio;

 private:
  int players_ = 0;
};

class SilentAudio : public AudioFixture {
 protected:
  // Default settings leave acceptDummyDriver unset, which is what makes these tests run without a
  // device.
  SilentAudio() : AudioFixture({}) {}
};

TEST_F(SilentAudio, TheDummyDriverCountsAsNoDeviceAndIsLoggedOnce) {
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_EQ(world.log().Count("sound: the dummy audio driver has no device; the game runs silent"),
            1u);
  // The length includes the release: 0.45 s of duration and 0.05 s of fading make 0.5 s.
  EXPECT_DOUBLE_EQ(audio.Load("sounds/half.json").length(), 0.5);
  // Addresses are compared, so a second load has to return the very same clip and not an equal
  // one.
  EXPECT_EQ(&audio.Load("sounds/half.json"), &audio.Load("sounds/half.json")) << "cached";
}

TEST_F(SilentAudio, APlayerSoundsForItsClipLengthInRealTime) {
  AudioSource& once = Player("sounds/half.json");
  AudioSource& looping = Player("sounds/half.json", true);
  once.Play();
  looping.Play();

  // The clip lasts 0.5 s, so it still sounds after 0.4 s and is over after 0.6 s. The looping
  // player uses the same clip and must outlast it.
  RunFor(0.4);
  EXPECT_TRUE(once.IsPlaying());
  RunFor(0.2);
  EXPECT_FALSE(once.IsPlaying());
  RunFor(2.0);
  EXPECT_TRUE(looping.IsPlaying());
  looping.Stop();
  EXPECT_FALSE(looping.IsPlaying());
}

TEST_F(SilentAudio, RealTimeCountsWhileGameTimeIsSlowed) {
  AudioSource& player = Player("sounds/half.json");
  world.time().SetTimeScale(0.5f);
  // Lets the two clocks drift apart before the start: after 1 s of real time, game time stands at
  // 0.5 s. A start noted on one clock and checked against the other would show up as a wrong
  // length.
  RunFor(1.0);
  player.Play();
  RunFor(0.3);
  EXPECT_TRUE(player.IsPlaying());
  // By now 0.6 s of real time but only 0.3 s of game time have passed since the start. On game
  // time the 0.5 s clip would still be playing.
  RunFor(0.3);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SilentAudio, PlayingAgainStartsTheClipOver) {
  AudioSource& player = Player("sounds/half.json");
  player.Play();
  RunFor(0.3);
  // At the end 0.6 s have passed since the first start, more than the clip's 0.5 s, but only 0.3 s
  // since this one.
  player.Play();
  RunFor(0.3);
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(SilentAudio, APlayerSoundsOnlyWhileItsObjectIsShown) {
  // The clip loops and no frame is run, so silence below can't come from the clip reaching its
  // end.
  AudioSource& player = Player("sounds/half.json", true);
  player.Play();

  player.gameObject().SetActive(false);
  EXPECT_FALSE(player.IsPlaying());
  player.Play();
  EXPECT_FALSE(player.IsPlaying()) << "a hidden player does not start";
  player.gameObject().SetActive(true);
  EXPECT_FALSE(player.IsPlaying()) << "showing it again does not resume it";
  player.SetEnabled(true);
  player.Play();
  // Here the object stays shown and only the component is switched off.
  player.SetEnabled(false);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SilentAudio, PlayOnAwakePlaysEachTimeTheObjectIsShown) {
  // The object is created hidden, so the flag is already set when the player is shown for the
  // first time.
  GameObject& object = world.CreateObject("music", nullptr, false);
  AudioSource& music = object.AddComponent<AudioSource>("sounds/long.json", 0.5f, true);
  music.SetPlayOnAwake(true);
  EXPECT_FALSE(music.IsPlaying());

  object.SetActive(true);
  EXPECT_TRUE(music.IsPlaying());
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(SilentAudio, ChangingTheClipStopsTheOnePlaying) {
  AudioSource& player = Player("sounds/long.json");
  player.Play();
  player.SetClip("sounds/long.json");
  EXPECT_TRUE(player.IsPlaying()) << "the same clip goes on";
  player.SetClip("sounds/half.json");
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SilentAudio, ACopyFromATemplateKeepsTheSettingsButIsNotPlaying) {
  AudioSource& original = Player("sounds/long.json", true);
  original.SetVolume(0.3f);
  original.Play();

  GameObject& copy = world.Instantiate(original.gameObject());
  // Shows the copy, so that its silence below is not merely that of a hidden object. Play on awake
  // was not set on the original, so showing the copy must not start it either.
  copy.SetActive(true);
  const AudioSource& copied = *copy.GetComponent<AudioSource>();

  EXPECT_FALSE(copied.IsPlaying());
  EXPECT_TRUE(original.IsPlaying());
  EXPECT_EQ(copied.clip(), "sounds/long.json");
  EXPECT_FLOAT_EQ(copied.volume(), 0.3f);
  EXPECT_TRUE(copied.loop());
}

TEST_F(SilentAudio, ABrokenClipIsLoggedOnceAndStaysSilent) {
  AudioSource& player = Player("sounds/broken.json");
  player.Play();
  // The second call must neither start the player nor add another line to the log.
  player.Play();

  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(world.log().Count("sound: sounds/broken.json: frequency: is missing"), 1u);
}

TEST_F(SilentAudio, LoadRefusesMissingAndUnknownFilesByName) {
  struct Case {
    const char* path;
    const char* message;
  };
  // Neither file exists, yet the second is refused for its kind: the name is judged before the
  // content is searched.
  for (const Case c : {Case{"sounds/none.json", "sounds/none.json: is missing"},
                       Case{"sounds/half.json.txt", "is not a sound file"}}) {
    try {
      audio.Load(c.path);
      ADD_FAILURE() << c.path << " loaded";
    } catch (const SoundError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(AudioSourceAlone, WithoutAnAudioSystemAPlayerIsASilentNoOp) {
  World world;
  AudioSource& player = world.CreateObject("player").AddComponent<AudioSource>("sounds/x.json");
  player.Play();
  player.SetVolume(0.5f);
  EXPECT_FALSE(player.IsPlaying());
  player.Stop();
  // The object is destroyed and a frame run as well, so that taking the player down is also tried
  // without an audio system.
  world.Destroy(player.gameObject());
  world.Frame(0.1);
}

// The dummy driver accepted as a device: the mixer really plays, on a clock of its own, so these
// tests use looping or long clips and never wait.
class MixerAudio : public AudioFixture {
 protected:
  MixerAudio() : AudioFixture({.channels = 2, .acceptDummyDriver = true}) {}
  // The check stands in SetUp because a skip there keeps the test body from running.
  void SetUp() override {
    if (!audio.HasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  }
};

TEST_F(MixerAudio, PlayAndStopReachTheMixerAtOnce) {
  AudioSource& player = Player("sounds/long.json");
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(audio.PlayingCount(), 1);

  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(MixerAudio, ATuneIsMadeAsideAndItsPlayerHearsItFromItsStartOnceReady) {
  AudioSource& music = Player("sounds/tune.json", true);
  music.Play();
  EXPECT_TRUE(music.IsPlaying()) << "the channel is held while the tune is made";
  const SoundClip& clip = audio.Load("sounds/tune.json");
  // The notes last 1 + 1 + 2 = 4 beats, and at 240 beats a minute a beat takes 0.25 s. The length
  // is known before the samples are ready.
  EXPECT_DOUBLE_EQ(clip.length(), 1.0);
  // Has to come before the chunk is looked at, since the tune may still be in the making until
  // this returns.
  audio.FinishLoading();
  ASSERT_NE(clip.chunk(), nullptr);
  EXPECT_EQ(Mix_GetChunk(music.playback().channel), clip.chunk());
  EXPECT_TRUE(music.IsPlaying());
  // The same samples as the tune made on the spot.
  const auto bytes = world.content().Read("sounds/tune.json");
  // The mixer converts what it loads to the format of the open device. Passing the fresh samples
  // through it as a wave file puts both chunks in the same format, so their bytes can be compared.
  const std::string wav =
      EncodeWav(RenderSound(ReadSound("sounds/tune.json", *bytes)), kSynthSampleRate);
  Mix_Chunk* direct =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  ASSERT_NE(direct, nullptr);
  // An assertion and not an expectation, because the comparison below reads this many bytes from
  // both buffers.
  ASSERT_EQ(direct->alen, clip.chunk()->alen);
  EXPECT_EQ(std::memcmp(direct->abuf, clip.chunk()->abuf, direct->alen), 0);
  // This chunk was loaded by the test itself, so the test frees it; the clip's chunk is left
  // alone.
  Mix_FreeChunk(direct);
}

TEST_F(MixerAudio, ATuneStoppedBeforeItIsReadyStaysSilent) {
  AudioSource& music = Player("sounds/tune.json", true);
  music.Play();
  music.Stop();
  // Lets the tune become ready after the stop, the moment at which a forgotten request would start
  // to sound.
  audio.FinishLoading();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(MixerAudio, TheAppGoingToTheBackgroundHoldsTheSoundUntilItComesBack) {
  AudioSource& player = Player("sounds/long.json");
  player.Play();
  world.ApplicationPause(true);
  // With -1 the mixer returns the number of paused channels, here the single one the player holds.
  EXPECT_EQ(Mix_Paused(-1), 1);
  world.ApplicationPause(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(MixerAudio, VolumeChangesApplyToThePlayingChannel) {
  AudioSource& player = Player("sounds/long.json", true);
  player.SetVolume(0.5f);
  player.Play();
  // Both 0.5 and 0.25 fall on whole steps of the mixer's scale of 0 to 128, namely 64 and 32, so
  // they survive the conversion exactly.
  EXPECT_FLOAT_EQ(audio.ChannelVolume(player.playback()), 0.5f);

  player.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.ChannelVolume(player.playback()), 0.25f);
  // Volumes above 1 are cut to 1.
  player.SetVolume(7.0f);
  EXPECT_FLOAT_EQ(audio.ChannelVolume(player.playback()), 1.0f);
}

TEST_F(MixerAudio, EachPlayerKeepsItsOwnChannelAndChannelsAreAddedWhenAllAreBusy) {
  AudioSource& a = Player("sounds/half.json", true);
  AudioSource& b = Player("sounds/half.json", true);
  AudioSource& c = Player("sounds/long.json", true);
  a.Play();
  b.Play();
  c.Play();  // two channels to begin with
  EXPECT_EQ(audio.PlayingCount(), 3);

  // The first two players share a clip, so stopping one must go by its channel and not by its
  // clip.
  b.Stop();
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_TRUE(c.IsPlaying());
}

TEST_F(MixerAudio, HidingOrDestroyingTheObjectHaltsItsChannel) {
  AudioSource& hidden = Player("sounds/half.json", true);
  AudioSource& destroyed = Player("sounds/half.json", true);
  hidden.Play();
  destroyed.Play();

  hidden.gameObject().SetActive(false);
  EXPECT_EQ(audio.PlayingCount(), 1);
  world.Destroy(destroyed.gameObject());
  // Hiding took effect at once, but the destroyed object's channel is checked only after a frame.
  world.Frame(0.1);
  EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(MixerAudio, SceneLoadsStopEveryPlayer) {
  world.RegisterScene("battle", [](World& w) {
    AudioSource& music =
        w.CreateObject("music").AddComponent<AudioSource>("sounds/half.json", 1.0f, true);
    music.SetPlayOnAwake(true);
  });
  world.LoadSceneNow("battle");
  EXPECT_EQ(audio.PlayingCount(), 1);
  // The clip loops, so a player left over from the first load would never end by itself and would
  // make the count 2.
  world.LoadSceneNow("battle");
  EXPECT_EQ(audio.PlayingCount(), 1) << "the old scene's music stopped, the new one's plays";
}

TEST_F(MixerAudio, WaveFilesDecodeThroughTheMixer) {
  // A quarter of the sample rate is 0.25 s of samples. The length is compared with a tolerance
  // below because the mixer may convert the sound to another rate.
  const std::vector<std::int16_t> tone(kSynthSampleRate / 4, 1000);
  const std::string wav = EncodeWav(tone, kSynthSampleRate);
  const ContentFile files[] = {{"sounds/quarter.wav", wav}, {"sounds/garbage.wav", "RIFF no"}};
  // Replaces the content the fixture has set.
  world.SetContent(ContentSource::Embedded(files));

  EXPECT_NEAR(audio.Load("sounds/quarter.wav").length(), 0.25, 0.001);
  EXPECT_THROW(audio.Load("sounds/garbage.wav"), SoundError);
}

}  // namespace
// A window's game opens its device once its scene is built: the scene's players that start as it
// wakes are heard on the device, as with a device opened at once.
class DeviceAfterScene : public AudioFixture {
 protected:
  DeviceAfterScene()
      : AudioFixture({.channels = 2, .acceptDummyDriver = true, .deviceAfterScene = true}) {}
  // HasDevice can't decide the skip here, as it is false until a scene is built. SDL is asked
  // instead which drivers it was built with.
  void SetUp() override {
    bool dummy = false;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
      dummy = dummy || std::string_view(SDL_GetAudioDriver(i)) == "dummy";
    if (!dummy) GTEST_SKIP() << "SDL has no dummy audio driver here";
  }
};

TEST_F(DeviceAfterScene, OpensWhenTheSceneIsBuiltAndItsWakingPlayersAreHeard) {
  EXPECT_FALSE(audio.HasDevice()) << "nothing opens before the scene is built";
  // Captured by reference and written each time the scene is built, so after the second load it
  // points to the new scene's player.
  AudioSource* music = nullptr;
  world.RegisterScene("battle", [&](World& w) {
    music = &w.CreateObject("music").AddComponent<AudioSource>("sounds/long.json", 1.0f, true);
    music->SetPlayOnAwake(true);
  });
  world.LoadSceneNow("battle");
  ASSERT_TRUE(audio.HasDevice());
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  // Asks the mixer itself, as the component could report playing without a channel that sounds.
  EXPECT_EQ(Mix_Playing(music->playback().channel), 1);
  ASSERT_NE(audio.Load("sounds/long.json").chunk(), nullptr);

  world.LoadSceneNow("battle");  // a later scene finds the device open
  EXPECT_TRUE(audio.HasDevice());
  EXPECT_TRUE(music->IsPlaying());
}

}  // namespace engine
