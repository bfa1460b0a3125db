/*
 * Feeds JSON text to ReadSound and checks either the SoundDefinition it returns or the SoundError
 * it throws. The "kind" field decides which alternative std::get must find: a SoundPatch holding
 * voices for "patch", a MusicScore holding tracks and notes for "music". The path passed with the
 * text is the label that starts each expected message. Two helpers wrap a fragment in otherwise
 * valid JSON so that a refusal can be pinned to one field, and the last test runs a folder of JSON
 * cases through the same entry point.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/SoundError.h"
#include "engine/audio/SoundReader.h"
#include "tests/SharedTestData.h"

namespace engine {
namespace {

// Each layer leaves out different fields, so the two together show the defaults: the first has no
// sustain and no lowPassEnd, the second no frequencyEnd, no envelope and no lowPass.
TEST(SoundReader, ReadsLayersWithTheirDefaults) {
  const SoundDefinition sound = ReadSound("sounds/swing.json", R"({
    "kind": "patch", "volume": 0.5,
    "layers": [
      {"waveform": "noise", "frequency": 9000, "frequencyEnd": 1500, "duration": 0.1,
       "envelope": {"attack": 0.01, "release": 0.2}, "lowPass": 7000},
      {"waveform": "square", "frequency": 100, "duration": 0.05, "delay": 0.02, "duty": 0.25,
       "volume": 0.4}
    ]})");

  const SoundPatch& patch = std::get<SoundPatch>(sound);
  EXPECT_FLOAT_EQ(patch.volume, 0.5f);
  // An assertion that stops the test, because the indexing below would run past the end of a
  // shorter list.
  ASSERT_EQ(patch.layers.size(), 2u);
  const Voice& noise = patch.layers[0];
  EXPECT_EQ(noise.waveform, Waveform::noise);
  EXPECT_FLOAT_EQ(noise.frequencyEnd, 1500.0f);
  EXPECT_FLOAT_EQ(noise.envelope.release, 0.2f);
  // An envelope that is given only in part keeps the defaults for the rest: attack and release are
  // set above, sustain is not.
  EXPECT_FLOAT_EQ(noise.envelope.sustain, 1.0f);
  EXPECT_FLOAT_EQ(noise.lowPassEnd, 7000.0f) << "the cut-off stays put unless told to slide";
  const Voice& square = patch.layers[1];
  // The default is this layer's own frequency, 100, and not a fixed number.
  EXPECT_FLOAT_EQ(square.frequencyEnd, 100.0f) << "no slide unless asked";
  EXPECT_FLOAT_EQ(square.delay, 0.02f);
  EXPECT_FLOAT_EQ(square.duty, 0.25f);
  EXPECT_FLOAT_EQ(square.volume, 0.4f);
  EXPECT_FLOAT_EQ(square.lowPass, 0.0f);
}

TEST(SoundReader, APatchMayBeASingleVoice) {
  const SoundDefinition sound =
      ReadSound("sounds/click.json",
                R"({"kind": "patch", "waveform": "triangle", "frequency": 1500, "duration": 0.01,
          "volume": 0.6})");

  const SoundPatch& patch = std::get<SoundPatch>(sound);
  // Without a "layers" list the top-level volume belongs to the voice, so the patch keeps 1. Were
  // 0.6 stored in both places, the two could no longer be told from the layered form, where the
  // same field sets the patch volume.
  EXPECT_FLOAT_EQ(patch.volume, 1.0f);
  ASSERT_EQ(patch.layers.size(), 1u);
  EXPECT_EQ(patch.layers[0].waveform, Waveform::triangle);
  EXPECT_FLOAT_EQ(patch.layers[0].volume, 0.6f);
}

TEST(SoundReader, ReadsMusicNotesByNameNumberAndRest) {
  const SoundDefinition sound = ReadSound("sounds/tune.json", R"({
    "kind": "music", "tempo": 90,
    "tracks": [
      {"name": "lead", "instrument": {"waveform": "square", "duty": 0.25}, "gate": 0.8,
       "slide": -12, "notes": [["C4", 1], ["F#3", 0.5, 0.7], ["rest", 0.5], [57, 2]]},
      {"instrument": {"waveform": "sine"}, "notes": [["Bb2", 4]]}
    ]})");

  const MusicScore& score = std::get<MusicScore>(sound);
  EXPECT_FLOAT_EQ(score.tempo, 90.0f);
  ASSERT_EQ(score.tracks.size(), 2u);
  const MusicTrack& lead = score.tracks[0];
  EXPECT_EQ(lead.name, "lead");
  EXPECT_FLOAT_EQ(lead.gate, 0.8f);
  EXPECT_FLOAT_EQ(lead.slide, -12.0f);
  EXPECT_FLOAT_EQ(lead.instrument.duty, 0.25f);
  ASSERT_EQ(lead.notes.size(), 4u);
  // A note name becomes 12 * (octave + 1) plus the semitone within the octave: C4 is 12 * 5 + 0 =
  // 60, and F#3 is 12 * 4 + 6 = 54.
  EXPECT_EQ(lead.notes[0].pitch, 60);
  EXPECT_EQ(lead.notes[1].pitch, 54);
  EXPECT_FLOAT_EQ(lead.notes[1].velocity, 0.7f);
  // A rest still takes up a place in the list with its own beats; only the pitch is replaced by
  // the kRest marker.
  EXPECT_EQ(lead.notes[2].pitch, MusicNote::kRest);
  // A plain number is taken as the pitch itself, with no octave arithmetic.
  EXPECT_EQ(lead.notes[3].pitch, 57);
  EXPECT_FLOAT_EQ(lead.notes[3].beats, 2.0f);
  // The flat takes one off: B2 is 12 * 3 + 11 = 47, so Bb2 is 46.
  EXPECT_EQ(score.tracks[1].notes[0].pitch, 46);
}

TEST(SoundReader, PitchNamesFollowMiddleC) {
  struct Case {
    const char* name;
    int pitch;
  };
  // The valid range is 0 to 127 and the cases sit on both edges: C-1 is 12 * 0 + 0 = 0, G9 is 12 *
  // 10 + 7 = 127, and G#9 would be 128, so it gives -1. The letter's case does not matter, H is no
  // note letter, and a name without an octave is refused.
  for (const Case c : {Case{"C4", 60}, Case{"A4", 69}, Case{"a4", 69}, Case{"F#3", 54},
                       Case{"Bb2", 46}, Case{"C-1", 0}, Case{"G9", 127}, Case{"G#9", -1},
                       Case{"H4", -1}, Case{"C", -1}, Case{"C10", -1}, Case{"C#", -1}}) {
    EXPECT_EQ(ParsePitchName(c.name), c.pitch) << c.name;
  }
}

// Puts the fields under test in the second layer, behind a valid one, so that the message has to
// name layers[1]; a reader that reported the first layer whatever failed would be caught.
std::string Layer(const std::string& fields) {
  return R"({"kind": "patch", "layers": [{"waveform": "sine", "frequency": 440,
            "duration": 0.1}, {)" +
         fields + "}]}";
}

// Takes whole track objects, separated by commas when there are several, as the case with tracks
// of unequal length needs.
std::string Music(const std::string& tracks) {
  return R"({"kind": "music", "tempo": 120, "tracks": [)" + tracks + "]}";
}

TEST(SoundReader, RefusesABadSoundNamingTheFileTheEntryAndTheProblem) {
  struct Case {
    std::string text;
    std::string message;
  };
  // A complete voice, so that the field appended to it in a case is the only thing wrong.
  const std::string sine = R"("waveform": "sine", "frequency": 440, "duration": 0.1)";
  // Each message is a part of the full text, and some stop before a limit, as in "a list of 1 to",
  // so that limit is not pinned here. A few cases break a rule between fields: a duration of 20
  // and a delay of 20 are each accepted alone, but together they make 40 s, above the 30 s
  // allowed.
  const Case cases[] = {
      {"{", "sounds/bad.json: is not valid JSON"},
      {"[1, 2]", "sounds/bad.json: must be a JSON object"},
      {R"({"kind": "tune"})", R"(sounds/bad.json: kind: must be "patch" or "music", got "tune")"},
      {R"({"kind": "patch", "layers": []})", "sounds/bad.json: layers: must be a list of 1 to"},
      {Layer(R"("waveform": "sqaure", "frequency": 440, "duration": 0.1)"),
       R"(sounds/bad.json: layers[1].waveform: must be sine, square, triangle, saw or noise, got "sqaure")"},
      {Layer(R"("waveform": "sine", "frequency": 440, "duration": -1)"),
       "sounds/bad.json: layers[1].duration: must be a number from 0.001 to 30, got -1"},
      {Layer(R"("waveform": "sine", "frequency": "440", "duration": 0.1)"),
       "sounds/bad.json: layers[1].frequency: must be a number from 1 to 20000, got \"440\""},
      {Layer(R"("waveform": "sine", "duration": 0.1)"),
       "sounds/bad.json: layers[1].frequency: is missing"},
      {Layer(sine + R"(, "envelope": {"atack": 0.1})"),
       "sounds/bad.json: layers[1].envelope.atack: is not a known field"},
      {Layer(sine + R"(, "envelope": {"release": 0})"),
       "sounds/bad.json: layers[1].envelope.release: must be a number from 0.005 to 30, got 0"},
      {Layer(sine + R"(, "duty": 0.3)"),
       "sounds/bad.json: layers[1].duty: applies to square waves only"},
      {Layer(sine + R"(, "lowPassEnd": 300)"),
       "sounds/bad.json: layers[1].lowPassEnd: needs a lowPass to slide from"},
      {Layer(R"("waveform": "sine", "frequency": 440, "duration": 20, "delay": 20)"),
       "sounds/bad.json: layers[1]: lasts longer than 30 s"},
      {Music(R"({"instrument": {"waveform": "sine"}, "notes": [["C4", 1], ["H4", 1]]})"),
       "sounds/bad.json: tracks[0].notes[1]: the pitch must be a note name"},
      {Music(R"({"instrument": {"waveform": "sine"}, "notes": [["C4", 0]]})"),
       "sounds/bad.json: tracks[0].notes[0]: the beats must be a number from"},
      {Music(R"({"instrument": {"waveform": "sine"}, "notes": ["C4"]})"),
       "sounds/bad.json: tracks[0].notes[0]: must be [pitch, beats] or [pitch, beats, velocity]"},
      {Music(R"({"instrument": {"waveform": "sine", "duration": 1}, "notes": [["C4", 1]]})"),
       "sounds/bad.json: tracks[0].instrument.duration: is not a known field"},
      {Music(R"({"instrument": {"waveform": "sine"}, "notes": [["C4", 4]]},
                {"instrument": {"waveform": "sine"}, "notes": [["E4", 2]]})"),
       "sounds/bad.json: tracks[1]: lasts 2 beats but tracks[0] lasts 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Caught by hand because the message is needed as well as the type. Reaching the line after
    // ReadSound means that the text was accepted, which is itself a failure.
    try {
      ReadSound("sounds/bad.json", c.text);
      ADD_FAILURE() << "accepted";
    } catch (const SoundError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Sound files come from modders too: whatever the bytes, the reader answers with a SoundError.
TEST(SoundReader, SurvivesEveryCaseOfTheJsonParsingSuite) {
  const std::filesystem::path suite = castle::testing::JsonTestSuiteCases();
  CASTLE_NEED_JSON_TEST_SUITE(suite);
  for (const auto& entry : std::filesystem::directory_iterator(suite)) {
    SCOPED_TRACE(entry.path().filename().string());
    // Binary mode hands the reader the exact bytes, including line endings and invalid text.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Well-formed JSON must be refused here too, since a case that parses is still expected not to
    // describe a sound.
    EXPECT_THROW(ReadSound("sounds/case.json", bytes.str()), SoundError);
  }
}

}  // namespace
}  // namespace engine
