/*
 * Turns the JSON text of a sound file into a SoundPatch or MusicScore, and the sound index into a
 * map of names to paths. ReadSound parses the text, picks the reader by "kind" and passes a
 * SoundFields down through voices or tracks to single notes. Patches and instruments share
 * ReadTimbre; each caller first lists the fields its own form allows. The limits enforced on the
 * way down bound the length of what is rendered later and keep frequencies above zero, which the
 * synthesizer's logarithmic slides need. The results hold copies, so the parsed JSON can go when
 * reading ends.
 */
#include "engine/audio/SoundReader.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/audio/SoundError.h"
#include "engine/audio/SoundFields.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Content.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr std::size_t kLargestFile = 1 << 20;
constexpr float kLongestPatch = 30.0f;   // seconds
constexpr float kLongestMusic = 180.0f;  // seconds, one pass of the loop
constexpr float kLongestTime = 30.0f;    // seconds, for any single time of a voice
constexpr float kShortestRelease = 0.005f;
constexpr float kHighestTone = 20000.0f;
// A noise voice can draw at most one new value per sample, so a higher rate would change nothing.
constexpr float kHighestNoise = kSynthSampleRate;
constexpr std::size_t kMostLayers = 32;
constexpr std::size_t kMostTracks = 16;
constexpr std::size_t kMostNotes = 4096;

// The size is checked before parsing, so an oversized text costs no parsing work. The JSON
// library's exceptions are rethrown as SoundError, leaving callers one type to catch.
json Parse(std::string_view file, std::string_view text) {
  if (text.size() > kLargestFile)
    throw SoundError(std::string(file) + ": is larger than " + std::to_string(kLargestFile) +
                     " bytes");
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    throw SoundError(std::string(file) + ": is not valid JSON: " + e.what());
  }
}

Waveform ReadWaveform(const SoundFields& fields) {
  static constexpr std::array<std::pair<std::string_view, Waveform>, 5> kNames{{
      {"sine", Waveform::sine},
      {"square", Waveform::square},
      {"triangle", Waveform::triangle},
      {"saw", Waveform::saw},
      {"noise", Waveform::noise},
  }};
  const std::string name = fields.Text("waveform");
  for (const auto& [text, waveform] : kNames)
    if (name == text) return waveform;
  fields.Fail("waveform", "must be sine, square, triangle, saw or noise, got \"" + name + "\"");
}

Envelope ReadEnvelope(const SoundFields& parent) {
  // Starts from the struct's defaults, so a missing envelope, or one that gives only some fields,
  // keeps a 0.005 s attack, full sustain and a 0.05 s release for the rest.
  Envelope envelope;
  if (!parent.Has("envelope")) return envelope;
  const SoundFields fields = parent.Object("envelope");
  fields.OnlyKnown({"attack", "decay", "sustain", "release"});
  envelope.attack = fields.Number("attack", 0.0f, kLongestTime, envelope.attack);
  envelope.decay = fields.Number("decay", 0.0f, kLongestTime, envelope.decay);
  envelope.sustain = fields.Number("sustain", 0.0f, 1.0f, envelope.sustain);
  // A voice cut off without any fade clicks.
  envelope.release = fields.Number("release", kShortestRelease, kLongestTime, envelope.release);
  return envelope;
}

// The timbre of a voice: everything but its pitch and timing, shared by patches and instruments.
void ReadTimbre(const SoundFields& fields, Voice& voice) {
  // The waveform must be read first, because the duty check below depends on it.
  voice.waveform = ReadWaveform(fields);
  voice.envelope = ReadEnvelope(fields);
  voice.volume = fields.Number("volume", 0.0f, 1.0f, 1.0f);
  if (fields.Has("duty") && voice.waveform != Waveform::square)
    fields.Fail("duty", "applies to square waves only");
  voice.duty = fields.Number("duty", 0.05f, 0.95f, 0.5f);
  if (fields.Has("lowPassEnd") && !fields.Has("lowPass"))
    fields.Fail("lowPassEnd", "needs a lowPass to slide from");
  // The fallback 0 lies outside the accepted range on purpose: leaving the field out is the only
  // way to get an unfiltered voice. A missing lowPassEnd then repeats lowPass, which keeps the
  // cut-off constant.
  voice.lowPass = fields.Number("lowPass", 20.0f, kSynthSampleRate / 2.0f, 0.0f);
  voice.lowPassEnd = fields.Number("lowPassEnd", 20.0f, kSynthSampleRate / 2.0f, voice.lowPass);
}

Voice ReadVoice(const SoundFields& fields) {
  Voice voice;
  ReadTimbre(fields, voice);
  // For noise the frequency is a rate of draws and not a pitch, so it may go above the highest
  // tone.
  const float highest = voice.waveform == Waveform::noise ? kHighestNoise : kHighestTone;
  voice.frequency = fields.Number("frequency", 1.0f, highest);
  voice.frequencyEnd = fields.Number("frequencyEnd", 1.0f, highest, voice.frequency);
  voice.duration = fields.Number("duration", 0.001f, kLongestTime);
  voice.delay = fields.Number("delay", 0.0f, kLongestTime, 0.0f);
  // Each time may be within its own limit while the sum is not: a delay of 10 s, 15 s held and a 6
  // s release make 31 s and are refused. Layers sound in parallel, so limiting each voice limits
  // the whole patch.
  if (voice.delay + voice.duration + voice.envelope.release > kLongestPatch)
    fields.FailEntry("lasts longer than " + ShowNumber(kLongestPatch) + " s");
  return voice;
}

SoundPatch ReadPatch(const SoundFields& fields) {
  SoundPatch patch;
  // Without "layers" the object itself is the single voice. Its "volume" then goes to the voice
  // and the patch volume stays 1, so it is not applied twice.
  if (!fields.Has("layers")) {
    fields.OnlyKnown({"kind", "waveform", "frequency", "frequencyEnd", "duration", "delay",
                      "envelope", "volume", "duty", "lowPass", "lowPassEnd"});
    patch.layers.push_back(ReadVoice(fields));
    return patch;
  }
  fields.OnlyKnown({"kind", "volume", "layers"});
  patch.volume = fields.Number("volume", 0.0f, 1.0f, 1.0f);
  const json& layers = fields.Array("layers", kMostLayers);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const SoundFields layer(fields.file(), fields.EntryOf("layers", i), layers[i]);
    layer.OnlyKnown({"waveform", "frequency", "frequencyEnd", "duration", "delay", "envelope",
                     "volume", "duty", "lowPass", "lowPassEnd"});
    patch.layers.push_back(ReadVoice(layer));
  }
  return patch;
}

MusicNote ReadNote(const SoundFields& track, std::size_t index, const json& value) {
  const std::string entry = track.EntryOf("notes", index);
  // Notes are arrays, not objects, so SoundFields cannot read them; this builds its message format
  // by hand.
  auto fail = [&](const std::string& problem) {
    throw SoundError(track.file() + ": " + entry + ": " + problem);
  };
  if (!value.is_array() || value.size() < 2 || value.size() > 3)
    fail("must be [pitch, beats] or [pitch, beats, velocity], got " + ShowValue(value));
  MusicNote note;
  const json& pitch = value[0];
  // The range is tested on 64 bits before narrowing: 4294967356 would otherwise typically become
  // 60 as an int. A number written as 60.0 is not an integer here and is refused.
  if (pitch.is_number_integer() && pitch.get<std::int64_t>() >= 0 &&
      pitch.get<std::int64_t>() <= 127) {
    note.pitch = pitch.get<int>();
  } else if (pitch.is_string() && pitch.get<std::string>() == "rest") {
    // ParsePitchName's failure value is -1, the same as kRest. The test for >= 0 below therefore
    // matters: without it a misspelt name would turn into a silent rest.
    note.pitch = MusicNote::kRest;
  } else if (pitch.is_string() && ParsePitchName(pitch.get<std::string>()) >= 0) {
    note.pitch = ParsePitchName(pitch.get<std::string>());
  } else {
    fail(
        "the pitch must be a note name such as \"C4\" or \"F#3\", a MIDI number from 0 "
        "to 127 or \"rest\", got " +
        ShowValue(pitch));
  }
  auto number = [&](const json& v, float low, float high, const char* what) {
    const double x = v.is_number() ? v.get<double>() : std::nan("");
    if (!std::isfinite(x) || x < low || x > high)
      fail(std::string(what) + " must be a number from " + ShowNumber(low) + " to " +
           ShowNumber(high) + ", got " + ShowValue(v));
    return static_cast<float>(x);
  };
  note.beats = number(value[1], 1.0f / 64.0f, 64.0f, "the beats");
  // Without a third item the velocity stays at the struct's full 1.
  if (value.size() == 3) note.velocity = number(value[2], 0.0f, 1.0f, "the velocity");
  return note;
}

MusicTrack ReadTrack(const SoundFields& fields) {
  fields.OnlyKnown({"name", "instrument", "gate", "slide", "notes"});
  MusicTrack track;
  track.name = fields.Has("name") ? fields.Text("name") : "";
  const SoundFields instrument = fields.Object("instrument");
  // Pitch and timing come from the notes.
  instrument.OnlyKnown({"waveform", "envelope", "volume", "duty", "lowPass", "lowPassEnd"});
  ReadTimbre(instrument, track.instrument);
  track.gate = fields.Number("gate", 0.01f, 1.0f, 1.0f);
  track.slide = fields.Number("slide", -48.0f, 48.0f, 0.0f);
  const json& notes = fields.Array("notes", kMostNotes);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    track.notes.push_back(ReadNote(fields, i, notes[i]));
    // Only the end of the slide needs checking, since the highest MIDI pitch, 127, is about 12544
    // Hz. The slide is rounded up to whole semitones: 127 with a slide of 8 ends at 135, about
    // 19912 Hz, and passes, while 8.5 counts as 136, about 21096 Hz, and is refused. A rest counts
    // as -1 and stays far below the limit.
    const int highest = track.notes.back().pitch + static_cast<int>(std::ceil(track.slide));
    if (track.instrument.waveform != Waveform::noise && PitchFrequency(highest) > kHighestTone)
      throw SoundError(fields.file() + ": " + fields.EntryOf("notes", i) + ": is higher than " +
                       ShowNumber(kHighestTone) + " Hz");
  }
  return track;
}

double Beats(const MusicTrack& track) {
  double beats = 0.0;
  for (const MusicNote& note : track.notes)
    beats += note.beats;
  return beats;
}

MusicScore ReadMusic(const SoundFields& fields) {
  fields.OnlyKnown({"kind", "tempo", "volume", "tracks"});
  MusicScore score;
  score.tempo = fields.Number("tempo", 20.0f, 400.0f);
  score.volume = fields.Number("volume", 0.0f, 1.0f, 1.0f);
  const json& tracks = fields.Array("tracks", kMostTracks);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const SoundFields track(fields.file(), fields.EntryOf("tracks", i), tracks[i]);
    score.tracks.push_back(ReadTrack(track));
    const double beats = Beats(score.tracks.back());
    const double first = Beats(score.tracks.front());
    // The tolerance allows for beats that decimals cannot write exactly: three notes of 0.3333
    // last 0.9999 beats and still match a track of 1. The first track is compared with itself and
    // passes.
    if (std::abs(beats - first) > 1e-3)
      track.FailEntry("lasts " + ShowNumber(beats) + " beats but tracks[0] lasts " +
                      ShowNumber(first) + "; every track of a loop lasts the same");
  }
  // Array has ensured at least one track, and the tempo is at least 20, so neither front() nor the
  // division can go wrong. At 120 beats per minute the limit is 360 beats.
  if (Beats(score.tracks.front()) * 60.0 / score.tempo > kLongestMusic)
    fields.FailEntry("lasts longer than " + ShowNumber(kLongestMusic) + " s");
  return score;
}

}  // namespace

int ParsePitchName(std::string_view name) {
  // Semitones above C, because octave numbers change at C and not at A; hence A and B are the
  // highest.
  static constexpr std::array<int, 7> kSemitone{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  // The letter may be in either case, but the flat sign below must be a lower-case b, so "bb2"
  // reads as B flat. The cast is needed because toupper is undefined for negative char values.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int pitch = kSemitone[letter - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++pitch;
    ++at;
  } else if (name[at] == 'b') {
    --pitch;
    ++at;
  }
  // For a name such as "C#" this is empty, and the digit check below refuses it. One digit is
  // accepted, with an optional minus sign.
  const std::string_view octaveText = name.substr(at);
  const bool negative = octaveText.starts_with('-');
  const std::string_view digits = octaveText.substr(negative ? 1 : 0);
  if (digits.size() != 1 || !std::isdigit(static_cast<unsigned char>(digits[0]))) return -1;
  const int octave = (negative ? -1 : 1) * (digits[0] - '0');
  // Octave -1 starts at pitch 0, hence the + 1: "A4" is 5 * 12 + 9 = 69. An accidental may cross
  // the octave, so "Cb4" is 59, the same as "B3". "G9" gives 127, the top, and "G#9" is refused.
  const int midi = (octave + 1) * 12 + pitch;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

SoundDefinition ReadSound(std::string_view file, std::string_view text) {
  const json root = Parse(file, text);
  const SoundFields fields(file, "", root);
  // Each reader's list of known fields includes "kind", since it shares this root object with the
  // sound's own fields.
  const std::string kind = fields.Text("kind");
  if (kind == "patch") return ReadPatch(fields);
  if (kind == "music") return ReadMusic(fields);
  fields.Fail("kind", "must be \"patch\" or \"music\", got \"" + kind + "\"");
}

SoundIndex ReadSoundIndex(const ContentSource& content, std::string_view file) {
  const std::optional<std::string> text = content.Read(file);
  if (!text) throw SoundError(std::string(file) + ": is missing from " + content.Describe());
  const json root = Parse(file, *text);
  const SoundFields fields(file, "", root);
  fields.OnlyKnown({"sounds"});
  // Object throws when "sounds" is missing or not an object, so the at() below finds it. An empty
  // object is accepted and gives an empty index.
  const SoundFields sounds = fields.Object("sounds");
  SoundIndex index;
  const json& entries = root.at("sounds");
  for (const auto& [name, path] : entries.items()) {
    if (!path.is_string()) sounds.Fail(name, "must be a content path, got " + ShowValue(path));
    const std::string target = path.get<std::string>();
    // Only the presence of the target is checked; it is not opened or parsed here, so a malformed
    // sound file passes this point.
    if (!content.Exists(target)) sounds.Fail(name, "names \"" + target + "\", which is missing");
    index.emplace(name, target);
  }
  return index;
}

}  // namespace engine
