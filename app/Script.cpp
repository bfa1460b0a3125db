/*
 * Parses a script's text into a list of timed actions without carrying anything out. ParseScript
 * cuts the text into lines, drops comments and blank lines, and gives each remaining line to
 * ParseLine, which takes words off the ends of a shrinking view and checks the arguments of each
 * action. One bad line voids the whole script. The actions come out in time order, with equal
 * times in file order, and the runner depends on that.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "engine/platform/Culture.h"
#include "engine/platform/NumberChars.h"

namespace castle {

namespace {

// Accepts only text that is a finite number from its first character to its last, so "1.5s", empty
// text and infinity are all refused.
bool ToDouble(std::string_view text, double& out) {
  const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

std::string_view Trim(std::string_view s) {
  // The carriage return is in the set so that files with Windows line ends parse the same way. The
  // result is a view into the same text, not a copy.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Splits off the first word of `s`; the rest keeps its inner spaces (object names may have them).
std::string_view TakeWord(std::string_view& s) {
  s = Trim(s);
  const auto space = s.find_first_of(" \t");
  // With no space in `s`, the count is npos and substr gives the whole text, so a lone word is
  // returned and `s` becomes empty.
  const std::string_view word = s.substr(0, space);
  s = space == std::string_view::npos ? std::string_view{} : Trim(s.substr(space));
  return word;
}

// Splits off the last word of `s`.
std::string_view TakeLastWord(std::string_view& s) {
  s = Trim(s);
  // Searching from the end lets the path keep its spaces: "Menu/Sound Button on" gives "on" and
  // leaves "Menu/Sound Button". A lone word is returned with `s` left empty, which is how toggle
  // and slider notice that the path is missing.
  const auto space = s.find_last_of(" \t");
  if (space == std::string_view::npos) {
    const std::string_view word = s;
    s = {};
    return word;
  }
  const std::string_view word = s.substr(space + 1);
  s = Trim(s.substr(0, space));
  return word;
}

// Parses one non-empty line; returns the problem, or "" when it is good.
std::string ParseLine(std::string_view line, ScriptAction& a) {
  using K = ScriptAction::Kind;
  const std::string_view time = TakeWord(line);
  if (!ToDouble(time, a.at) || a.at < 0)
    return "the time \"" + std::string(time) + "\" is not a number of seconds";
  const std::string action(TakeWord(line));
  if (action.empty()) return "an action must follow the time";
  std::string_view rest = line;
  auto usage = [](const char* text) { return std::string("usage: <seconds> ") + text; };
  if (action == "click") {
    a.kind = K::kClick;
    if (rest.empty()) return usage("click <object path>");
    a.path = rest;
  } else if (action == "toggle") {
    a.kind = K::kToggle;
    const std::string state(TakeLastWord(rest));
    if (rest.empty() || state.empty()) return usage("toggle <object path> on|off");
    if (state != "on" && state != "off") return "toggle takes on or off, not \"" + state + "\"";
    a.path = rest;
    a.on = state == "on";
  } else if (action == "slider") {
    a.kind = K::kSlider;
    const std::string value(TakeLastWord(rest));
    if (rest.empty() || value.empty()) return usage("slider <object path> <value>");
    double v = 0;
    if (!ToDouble(value, v)) return "the slider value \"" + value + "\" is not a number";
    a.path = rest;
    a.value = static_cast<float>(v);
  } else if (action == "key") {
    const std::string name(TakeWord(rest));
    const std::string press(rest);
    // Handled before the list of names because it becomes an action of its own kind, without a
    // press or a release.
    if (name == "back") {
      a.kind = K::kBack;
      return press.empty() ? "" : "the back key takes no down or up: <seconds> key back";
    }
    // The message below repeats these names, so a key added here has to be added there too.
    constexpr std::string_view kKeys[] = {"space", "1", "2", "3", "4", "a", "s"};
    if (std::find(std::begin(kKeys), std::end(kKeys), name) == std::end(kKeys))
      return "the keys are back, space, 1, 2, 3, 4, a and s, not \"" + name + "\"";
    if (!press.empty() && press != "down" && press != "up") return usage("key <name> [down|up]");
    a.kind = K::kKey;
    a.path = name;
    a.press = press == "down" ? ScriptAction::Press::kDown
              : press == "up" ? ScriptAction::Press::kUp
                              : ScriptAction::Press::kTap;
  } else if (action == "pause" || action == "resume" || action == "quit") {
    a.kind = action == "pause" ? K::kPause : action == "resume" ? K::kResume : K::kQuit;
    if (!rest.empty()) return action + " takes no arguments";
  } else if (action == "clock") {
    a.kind = K::kClock;
    const std::string s(rest);
    double n = 0;
    // The shortest good form has three characters, such as "+1h". Without its first and last
    // characters "+1.5h" leaves "1.5", which becomes 5400 seconds; "+-1h" leaves "-1" and is
    // refused as negative. The length is tested first, so front() and back() are not called on
    // empty text.
    if (s.size() < 3 || s.front() != '+' || (s.back() != 'h' && s.back() != 's') ||
        !ToDouble(std::string_view(s).substr(1, s.size() - 2), n) || n < 0)
      return "the clock advance \"" + s + "\" is not +<N>h or +<N>s";
    a.clockSeconds = s.back() == 'h' ? n * 3600.0 : n;
    // For this action the path holds the quoted text of the advance, used only in messages, here
    // and in the runner.
    a.path = "\"" + s + "\"";
    // No clock can take a jump longer than the calendar, wherever it starts.
    const engine::TimeSpan calendar =
        engine::LocalDateTime::Latest() - engine::LocalDateTime::Earliest();
    // A huge number of hours can overflow to infinity when multiplied by 3600; infinity fails this
    // comparison as well and is refused.
    if (!(a.clockSeconds <= calendar.TotalSeconds()))
      return "the clock advance " + a.path + " leaves the years 1 to 9999";
  } else if (action == "screenshot" || action == "dump") {
    a.kind = action == "screenshot" ? K::kScreenshot : K::kDump;
    if (rest.empty()) return usage((action + " <file>").c_str());
    a.path = rest;
  } else {
    return "unknown action \"" + action + "\"";
  }
  return "";
}

}  // namespace

ScriptResult ParseScript(std::string_view text) {
  ScriptResult result;
  int lineNo = 0;
  double last = 0.0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    // Counted before blank and comment lines are skipped, so the numbers in messages match the
    // file.
    ++lineNo;
    // A '#' starts a comment wherever it stands, so object paths and file names in a script cannot
    // contain one.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    if (Trim(line).empty()) continue;
    ScriptAction action;
    action.line = lineNo;
    std::string problem = ParseLine(line, action);
    // Equal times are allowed, so several actions can share a moment. The first line cannot fail
    // here, since ParseLine refuses negative times and `last` starts at 0.
    if (problem.empty() && action.at < last)
      problem = "the time goes back: lines must be in time order";
    if (!problem.empty()) {
      result.errorLine = lineNo;
      result.error = "script line " + std::to_string(lineNo) + ": " + problem;
      // Drops the good lines before the bad one, so a failed parse does not hand over half a
      // script.
      result.actions.clear();
      return result;
    }
    last = action.at;
    result.actions.push_back(std::move(action));
  }
  return result;
}

}  // namespace castle
