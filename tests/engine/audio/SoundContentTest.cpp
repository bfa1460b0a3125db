/*
 * Holds the game's own sound files to limits of loudness and length, and checks the index that
 * gives them their names. The sounds are read and rendered straight to samples for measuring, then
 * loaded by name through an AudioSystem. The refusals of a bad index use small files made in
 * memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundError.h"
#include "engine/audio/SoundReader.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/World.h"

namespace engine {
namespace {

ContentSource GameContent() {
  return ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content");
}

// Returns the largest distance from zero, or 0 when nothing lies at or after the starting sample.
// Each sample is widened first because the magnitude of -32768 does not fit in 16 bits.
int Peak(const std::vector<std::int16_t>& pcm, std::size_t from = 0) {
  int peak = 0;
  for (std::size_t i = from; i < pcm.size(); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
  return peak;
}

TEST(SoundContent, EverySoundRendersAudiblyWithoutClippingAndEffectsFadeOut) {
  const ContentSource content = GameContent();
  const std::vector<std::string> files = content.List("sounds", ".json");
  // Without this an empty list would let the loop pass with nothing checked.
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    // The index lies in the same folder but is no sound itself.
    if (file == "sounds/sounds.json") continue;
    SCOPED_TRACE(file);
    const SoundDefinition sound = ReadSound(file, content.Read(file).value());
    const std::vector<std::int16_t> pcm = RenderSound(sound);
    const double seconds = static_cast<double>(pcm.size()) / kSynthSampleRate;

    // The peak has to lie between 8191 and 29490, both excluded.
    EXPECT_GT(Peak(pcm), 32767 / 4);
    EXPECT_LT(Peak(pcm), 32767 * 9 / 10) << "headroom below full scale";
    if (std::holds_alternative<SoundPatch>(sound)) {
      EXPECT_LE(seconds, 3.0);
      // A 500th of the sample rate is 2 ms of samples, and their peak must stay below 327. Music
      // is left out of this check because it loops and need not end in silence.
      EXPECT_LT(Peak(pcm, pcm.size() - kSynthSampleRate / 500), 32767 / 100)
          << "the last 2 ms are near silence";
    } else {
      EXPECT_GE(seconds, 8.0);
      EXPECT_LE(seconds, 16.0);
    }
  }
}

TEST(SoundContent, TheIndexNamesEffectsZeroToSevenAndTheMusicAndEachLoads) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  World world;
  world.SetContent(GameContent());
  AudioSystem& audio = world.AddSystem<AudioSystem>(world);

  const SoundIndex index = ReadSoundIndex(world.content(), "sounds/sounds.json");

  std::set<std::string> files;
  for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "music"}) {
    SCOPED_TRACE(name);
    // Stops the test before find could return the end iterator, which must not be dereferenced.
    ASSERT_TRUE(index.contains(name));
    const std::string& file = index.find(name)->second;
    files.insert(file);
    const bool music = std::string_view(name) == "music";
    // Checks both ways: the music entry must be a score, and a numbered entry must not be one.
    EXPECT_EQ(
        std::holds_alternative<MusicScore>(ReadSound(file, world.content().Read(file).value())),
        music);
    EXPECT_GT(audio.Load(file).length(), 0.0);
  }
  // The set drops repeated paths, so nine names give nine entries only if no two share a file.
  EXPECT_EQ(files.size(), 9u) << "every sound is its own file";
}

TEST(SoundContent, AnIndexEntryNamingAMissingFileIsRefused) {
  const ContentFile files[] = {
      {"sounds/sounds.json", R"({"sounds": {"0": "sounds/a.json", "music": "sounds/none.json"}})"},
      {"sounds/a.json", "{}"},
      {"sounds/number.json", R"({"sounds": {"0": 3}})"},
  };
  const ContentSource content = ContentSource::Embedded(files);
  struct Case {
    const char* file;
    const char* message;
  };
  // In the first case a.json holds an empty object, which is no sound, yet the complaint is about
  // the missing file: entries are checked for existence, not for what they hold.
  for (const Case c :
       {Case{"sounds/sounds.json",
             R"(sounds/sounds.json: sounds.music: names "sounds/none.json", which is missing)"},
        Case{"sounds/number.json", "sounds/number.json: sounds.0: must be a content path, got 3"},
        Case{"sounds/absent.json", "sounds/absent.json: is missing"}}) {
    try {
      ReadSoundIndex(content, c.file);
      ADD_FAILURE() << c.file << " accepted";
    } catch (const SoundError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
