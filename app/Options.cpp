/*
 * Turns the command line into an Options value and checks it in two stages. ParseOptions judges
 * the text alone: known options, number formats, ranges and combinations. CheckOptionFiles then
 * asks the file system about the paths, so it belongs after a successful parse and before the run
 * starts. Both stop at the first problem and report it as a message, where an empty string means
 * good.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <unistd.h>

#include "engine/platform/NumberChars.h"

namespace castle {

namespace {

// from_chars stops at the first character that does not fit, so `end` must reach the end of the
// text: "60" passes, "60x" does not. Empty text, a leading space or plus sign, and a number too
// large for T fail too, as does a minus sign when T is unsigned, as for the seed.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Takes the whole text or nothing, and refuses negative numbers, infinity and NaN. Zero must stay
// allowed, because IsOneShot looks for exactly that value.
bool ParseSeconds(const std::string& text, double& out) {
  const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

std::string ReadableFile(const std::string& what, const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return what + ": no such file: " + file.string();
  // A folder can be readable too and would pass the access() test below, so it is turned away
  // first.
  if (std::filesystem::is_directory(status))
    return what + ": a folder, not a file: " + file.string();
  if (::access(file.c_str(), R_OK) != 0) return what + ": cannot read " + file.string();
  return "";
}

}  // namespace

// Leaving out --seconds does not count as zero: the optional must be set before it is compared, so
// a plain `--headless --export-save FILE` is a full run with its quit save.
bool IsOneShot(const Options& options) {
  return options.headless && options.seconds && *options.seconds == 0 &&
         (options.exportSave || options.importSave);
}

std::string CheckOutputFile(const std::string& what, const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    return what + ": a folder, not a file: " + file.string();
  // A bare name such as "out.png" has an empty parent path, so the current folder is checked for
  // it. The file itself may be missing, since only its folder has to exist.
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec))
    return what + ": no such folder: " + folder.string();
  // The file is replaced through a new file in its folder, so the folder must take one.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return what + ": cannot write in the folder " + folder.string();
  return "";
}

std::string CheckOptionFiles(const Options& o) {
  std::error_code ec;
  // A data folder that does not exist yet passes; only an existing path of another kind is
  // refused. --content is stricter and must already be a folder.
  if (o.dataDir && std::filesystem::exists(*o.dataDir, ec) &&
      !std::filesystem::is_directory(*o.dataDir, ec))
    return "--data-dir: not a folder: " + o.dataDir->string();
  if (o.content && !std::filesystem::is_directory(*o.content, ec))
    return "--content: no such folder: " + o.content->string();
  if (o.importSave)
    if (auto problem = ReadableFile("--import-save", *o.importSave); !problem.empty())
      return problem;
  if (o.script)
    if (auto problem = ReadableFile("--script", *o.script); !problem.empty()) return problem;
  // Each entry points at an optional, so `*file` tells whether the option was given and `**file`
  // is its path. A new output option needs a row here to be checked.
  const std::pair<const char*, const std::optional<std::filesystem::path>*> outputs[] = {
      {"--dump", &o.dump}, {"--screenshot", &o.screenshot}, {"--export-save", &o.exportSave}};
  for (const auto& [what, file] : outputs)
    if (*file)
      if (auto problem = CheckOutputFile(what, **file); !problem.empty()) return problem;
  return "";
}

std::optional<engine::LocalDateTime> ParseClockText(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // Exactly six conversions means the text has the right shape. The final %c is there to catch
  // trailing text: an extra "x" after the seconds makes the count 7 and the text is refused. The
  // widths cap the digits, so a fifth digit in the year fails against the dash.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  // Only the shape has been checked so far; a month of 13 reaches FromFields as it was typed.
  return engine::LocalDateTime::FromFields(y, mo, d, h, mi, s);
}

// The defaults quoted in this text are typed by hand. They have to be kept equal to
// kDefaultHeadlessSeconds in the runner and to the initial values of `fps` and `seed` in Options.
std::string UsageText() {
  return std::string("usage: ") + kProgramName +
         " [options]\n"
         "\n"
         "  --headless          run without a window, with a fixed frame duration\n"
         "  --seconds S         headless: stop after S seconds of game time (default 10)\n"
         "  --fps N             headless: frames per second of game time (default 60)\n"
         "  --seed N            seed of the random numbers (default 1)\n"
         "  --data-dir DIR      keep the save, the log and settings in DIR\n"
         "  --content DIR       read the game's content from DIR instead of the built-in copy\n"
         "  --clock \"YYYY-MM-DD HH:MM:SS\"  the local wall clock at start\n"
         "  --lang NAME         the system language to report (Korean, Japanese, Spanish,\n"
         "                      ChineseSimplified, English, French, ...)\n"
         "  --script FILE       headless: timed actions, one per line: <seconds> <action> [args]\n"
         "                      click PATH | toggle PATH on|off | slider PATH VALUE | key back |\n"
         "                      pause | resume | clock +Nh | clock +Ns | screenshot FILE |\n"
         "                      dump FILE | quit       ('#' starts a comment)\n"
         "  --dump FILE         headless: write the state as JSON at the end of the run\n"
         "  --screenshot FILE   write a PNG of the last frame\n"
         "  --export-save FILE  write the save record's JSON text to FILE at start\n"
         "  --import-save FILE  check the save record in FILE and make it the save (the\n"
         "                      previous save is kept as the backup) before the game starts\n"
         "  --version           print the version\n"
         "  --help              print this text\n";
}

// Reads the arguments from left to right. A repeated option replaces its earlier value, and the
// first error ends the parse.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
  OptionsResult result;
  Options& o = result.options;
  // Returns a copy of `result`, so the options read before the error travel with the message;
  // callers have to look at `error` first.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like and moves `i` past it, so in `--seed --help`
    // the text "--help" is the seed's value and is refused as a number. With no argument left it
    // changes nothing.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help and --version, so a bad option later on the line still gives
      // an error.
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseSeconds(v, s))
        return fail("--seconds needs a number of seconds, 0 or more");
      o.seconds = s;
    } else if (arg == "--fps") {
      // The range is tested after the parse has filled in `fps`. The lower bound matters to the
      // headless run, which divides by this number for its frame length and its clock.
      if (!value(v) || !ParseWhole(v, o.fps) || o.fps < 1 || o.fps > 1000)
        return fail("--fps needs a whole number from 1 to 1000");
    } else if (arg == "--seed") {
      if (!value(v) || !ParseWhole(v, o.seed)) return fail("--seed needs a whole number");
    } else if (arg == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (arg == "--content") {
      if (!value(v) || v.empty()) return fail("--content needs a folder");
      o.content = v;
    } else if (arg == "--clock") {
      if (!value(v)) return fail("--clock needs \"YYYY-MM-DD HH:MM:SS\"");
      o.clock = ParseClockText(v);
      if (!o.clock) return fail("--clock: not a date and time \"YYYY-MM-DD HH:MM:SS\": " + v);
    } else if (arg == "--lang") {
      if (!value(v) || v.empty()) return fail("--lang needs a language name");
      o.lang = v;
    } else if (arg == "--script") {
      if (!value(v) || v.empty()) return fail("--script needs a file");
      o.script = v;
    } else if (arg == "--dump") {
      if (!value(v) || v.empty()) return fail("--dump needs a file");
      o.dump = v;
    } else if (arg == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file");
      o.screenshot = v;
    } else if (arg == "--export-save") {
      if (!value(v) || v.empty()) return fail("--export-save needs a file");
      o.exportSave = v;
    } else if (arg == "--import-save") {
      if (!value(v) || v.empty()) return fail("--import-save needs a file");
      o.importSave = v;
    } else {
      return fail("unknown option: " + arg);
    }
  }
  // Tested after the loop so that --headless may stand anywhere on the line. `o.seconds` asks
  // whether the option was given, not whether it is nonzero, so `--seconds 0` needs --headless
  // too.
  if (!o.headless && (o.script || o.dump || o.seconds))
    return fail("--script, --dump and --seconds need --headless");
  return result;
}

}  // namespace castle
