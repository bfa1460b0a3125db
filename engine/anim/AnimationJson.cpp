// Reading animation clips and controllers from their JSON files. Every value is checked before
// it is trusted; a problem throws std::runtime_error with the file, the entry and the reason.
#include <cmath>
#include <initializer_list>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Content.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// An empty entry is left out together with its colon, so a problem of the whole file reads "file:
// problem".
[[noreturn]] void Fail(const std::string& file, const std::string& entry,
                       const std::string& problem) {
  throw std::runtime_error(file + ": " + (entry.empty() ? "" : entry + ": ") + problem);
}

// Checked access to one JSON object, with the file and entry for messages.
class Node {
 public:
  // The JSON value and the file name are held by reference and must outlive the node; the entry
  // text is the node's own copy. Since the constructor refuses anything but an object, the other
  // methods can look up members without checking that again.
  Node(const Json& json, const std::string& file, std::string entry)
      : json_(json), file_(file), entry_(std::move(entry)) {
    if (!json_.is_object()) Fail("must be an object");
  }

  [[noreturn]] void Fail(const std::string& problem) const { engine::Fail(file_, entry_, problem); }

  // Refuses members outside the given list. A misspelt optional member, such as "lop" for "loop",
  // would otherwise go unnoticed and leave the default in force.
  void Allow(std::initializer_list<const char*> names) const {
    for (const auto& [key, value] : json_.items()) {
      bool known = false;
      for (const char* n : names)
        known = known || key == n;
      if (!known) Fail("unknown member \"" + key + "\"");
    }
  }
  bool Has(const char* name) const { return json_.contains(name); }
  // The reference points into the parsed document, so it is valid as long as that document is. A
  // missing member fails here, which makes this the way to read required ones.
  const Json& Get(const char* name) const {
    if (!json_.contains(name)) Fail(std::string("missing \"") + name + "\"");
    return json_.at(name);
  }
  std::string String(const char* name) const {
    const Json& v = Get(name);
    if (!v.is_string()) Fail(std::string("\"") + name + "\" must be a text");
    return v.get<std::string>();
  }
  float Number(const char* name) const { return ToNumber(Get(name), name); }
  // The fallback stands in for a missing member alone; a member that is present but of the wrong
  // type still fails.
  float Number(const char* name, float fallback) const {
    return Has(name) ? Number(name) : fallback;
  }
  bool Bool(const char* name, bool fallback) const {
    if (!Has(name)) return fallback;
    const Json& v = json_.at(name);
    if (!v.is_boolean()) Fail(std::string("\"") + name + "\" must be true or false");
    return v.get<bool>();
  }
  // An optional list that is missing yields a shared empty array, so callers can loop over the
  // result without a special case. The array is static because a reference to it is returned. A
  // member that is present must be a list even when it is optional.
  const Json& Array(const char* name, bool required = true) const {
    static const Json kEmpty = Json::array();
    if (!required && !Has(name)) return kEmpty;
    const Json& v = Get(name);
    if (!v.is_array()) Fail(std::string("\"") + name + "\" must be a list");
    return v;
  }
  // The range is checked on the double, before narrowing to float, so an extreme value is reported
  // and not converted. The text in what serves the message alone, which lets the same check cover
  // list elements that have no name of their own.
  float ToNumber(const Json& v, const std::string& what) const {
    if (!v.is_number()) Fail("\"" + what + "\" must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail("\"" + what + "\" is out of range");
    return static_cast<float>(d);
  }
  const std::string& file() const { return file_; }
  const std::string& entry() const { return entry_; }

 private:
  const Json& json_;
  const std::string& file_;
  std::string entry_;
};

// Parsing runs with the library's exceptions turned off and marks bad text as discarded. That mark
// becomes the same kind of error as the other checks raise, with the file name in front.
Json ParseText(std::string_view text, const std::string& file) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) Fail(file, "", "not valid JSON");
  return json;
}

// Takes the curve's node as well as the name so that the message can say which curve is wrong.
CurveProperty PropertyOf(const Node& curve, const std::string& name) {
  static const std::map<std::string, CurveProperty> kNames = {
      {"position", CurveProperty::kPosition},
      {"rotation", CurveProperty::kRotation},
      {"scale", CurveProperty::kScale},
      {"color", CurveProperty::kColor},
      {"sprite", CurveProperty::kSprite}};
  const auto it = kNames.find(name);
  if (it == kNames.end())
    curve.Fail("unknown property \"" + name + "\" (position, rotation, scale, color or sprite)");
  return it->second;
}

// How many numbers a key of this property carries. Sprite keys carry a text instead, hence 0, and
// ReadKey handles them before it uses the count.
std::size_t ValueCount(CurveProperty p) {
  switch (p) {
    case CurveProperty::kRotation:
      return 1;
    case CurveProperty::kPosition:
    case CurveProperty::kScale:
      return 2;
    case CurveProperty::kColor:
      return 4;
    case CurveProperty::kSprite:
      return 0;
  }
  return 0;
}

// Reads one key, whose value takes a different JSON form for each kind of property: a text for
// sprites, a bare number for rotation, a list for the rest. The slots of the value array that a
// property does not use stay at zero.
Keyframe ReadKey(const Node& key, CurveProperty property, float length) {
  key.Allow({"time", "value"});
  Keyframe k;
  k.time = key.Number("time");
  // The small allowance lets a key meant for the very end pass despite rounding: in a clip of 0.3
  // seconds, 0.300005 is accepted and 0.31 is not.
  if (k.time < 0.0f || k.time > length + 1e-5f)
    key.Fail("time " + std::to_string(k.time) + " is outside the clip (0 to " +
             std::to_string(length) + ")");
  const Json& value = key.Get("value");
  const std::size_t count = ValueCount(property);
  if (property == CurveProperty::kSprite) {
    if (!value.is_string() || value.get<std::string>().empty())
      key.Fail("\"value\" must be the content path of a picture");
    k.sprite = value.get<std::string>();
  } else if (count == 1) {
    // Rotation is written without a list, so "value": 90 becomes {90, 0, 0, 0}.
    k.value[0] = key.ToNumber(value, "value");
  } else {
    // The length must match exactly: a colour with three numbers is refused, not filled up with a
    // default alpha.
    if (!value.is_array() || value.size() != count)
      key.Fail("\"value\" must be a list of " + std::to_string(count) + " numbers");
    for (std::size_t i = 0; i < count; ++i)
      k.value[i] = key.ToNumber(value[i], "value");
  }
  return k;
}

}  // namespace

// Builds the clip in full or throws, so a caller does not receive a half-read one. The length is
// read before the curves and events because their times are checked against it.
std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string_view text,
                                                        const std::string& path) {
  const Json json = ParseText(text, path);
  const Node root(json, path, "");
  root.Allow({"length", "loop", "curves", "events"});
  auto clip = std::make_shared<AnimationClip>();
  clip->path = path;
  clip->length = root.Number("length");
  // The animator divides by the length and takes remainders with it, so zero must not get through.
  if (clip->length <= 0.0f) root.Fail("\"length\" must be above 0 seconds");
  clip->loop = root.Bool("loop", true);
  const Json& curves = root.Array("curves", false);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    Node c(curves[i], path, "curve " + std::to_string(i));
    c.Allow({"path", "property", "interpolation", "keys"});
    AnimationCurve curve;
    // A missing path means the animated object itself, the same as an empty one.
    curve.path = c.Has("path") ? c.String("path") : "";
    curve.property = PropertyOf(c, c.String("property"));
    const std::string interpolation = c.Has("interpolation") ? c.String("interpolation") : "linear";
    if (interpolation != "linear" && interpolation != "step")
      c.Fail("\"interpolation\" must be \"linear\" or \"step\"");
    // Pictures cannot be blended, so sprite curves are stepped whatever the interpolation member
    // says.
    curve.stepped = interpolation == "step" || curve.property == CurveProperty::kSprite;
    const Json& keys = c.Array("keys");
    // A curve without keys would evaluate to zeros, which for a scale curve would shrink the part
    // to nothing.
    if (keys.empty()) c.Fail("needs at least one key");
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const Node key(keys[k], path, c.entry() + " key " + std::to_string(k));
      curve.keys.push_back(ReadKey(key, curve.property, clip->length));
      // Sampling relies on a binary search, which needs sorted keys. Equal times are allowed and
      // make a jump: with keys of value 1 and then 4, both at 0.5 seconds, the curve runs up to 1
      // and is 4 from 0.5 on.
      if (k > 0 && curve.keys[k].time < curve.keys[k - 1].time)
        key.Fail("keys must be in time order");
    }
    clip->curves.push_back(std::move(curve));
  }
  const Json& events = root.Array("events", false);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Node e(events[i], path, "event " + std::to_string(i));
    e.Allow({"time", "name", "argument"});
    AnimationEvent event{e.Number("time"), e.String("name"),
                         e.Has("argument") ? e.String("argument") : std::string()};
    if (event.name.empty()) e.Fail("\"name\" must not be empty");
    if (event.time < 0.0f || event.time > clip->length + 1e-5f)
      e.Fail("time " + std::to_string(event.time) + " is outside the clip");
    // The animator fires events in list order as it walks through the clip, so the list itself
    // must follow time. Events at the same time keep their order in the file.
    if (!clip->events.empty() && event.time < clip->events.back().time)
      e.Fail("events must be in time order");
    clip->events.push_back(std::move(event));
  }
  return clip;
}

// Reads the text through the content source and hands it to the parser. The path doubles as the
// name in error messages.
std::shared_ptr<const AnimationClip> LoadAnimationClip(const ContentSource& content,
                                                       const std::string& path) {
  const auto text = content.Read(path);
  if (!text) Fail(path, "", "not found in " + content.Describe());
  return ParseAnimationClip(*text, path);
}

namespace {

ParameterType TypeOf(const Node& node, const std::string& name) {
  if (name == "float") return ParameterType::kFloat;
  if (name == "int") return ParameterType::kInt;
  if (name == "bool") return ParameterType::kBool;
  if (name == "trigger") return ParameterType::kTrigger;
  node.Fail("unknown type \"" + name + "\" (float, int, bool or trigger)");
}

// Checks the mode against the parameter's type as well as by name. Flags are tested with "if", and
// "ifNot" is for bools alone; ordering suits both number types, while exact comparison is kept to
// ints. A known mode on the wrong type, such as "equals" on a float, ends in the same failure as
// an unknown one.
ConditionMode ModeOf(const Node& node, const std::string& name, ParameterType type) {
  using M = ConditionMode;
  using T = ParameterType;
  const bool flag = type == T::kBool || type == T::kTrigger;
  const bool number = type == T::kFloat || type == T::kInt;
  if (name == "if" && flag) return M::kIf;
  if (name == "ifNot" && type == T::kBool) return M::kIfNot;
  if (name == "greater" && number) return M::kGreater;
  if (name == "less" && number) return M::kLess;
  if (name == "equals" && type == T::kInt) return M::kEquals;
  if (name == "notEqual" && type == T::kInt) return M::kNotEqual;
  node.Fail("mode \"" + name + "\" does not suit the parameter's type");
}

// Turns the names of states and parameters into indices, so the controller's states and parameters
// must have been read before this is called. The transition is appended at the end, after its
// checks have passed, and its place in the list counts: the animator takes the first one that
// holds.
void ReadTransition(const Node& t, AnimatorController& c) {
  t.Allow({"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
  AnimatorTransition transition;
  const std::string from = t.String("from");
  // "AnyState" is not looked up and leaves the index at its default. The state reader refuses that
  // name, so it cannot clash with a real state.
  if (from != "AnyState") {
    transition.from = c.FindState(from);
    if (transition.from < 0) t.Fail("\"from\" names no state: \"" + from + "\"");
  }
  const std::string to = t.String("to");
  transition.to = c.FindState(to);
  if (transition.to < 0) t.Fail("\"to\" names no state: \"" + to + "\"");
  // The exit time is counted in lengths of the clip: 0.5 on a clip of 2 seconds opens the
  // transition after 1 second. The separate flag is needed because the fallback of 1 would
  // otherwise look like a real limit.
  transition.hasExitTime = t.Has("exitTime");
  transition.exitTime = t.Number("exitTime", 1.0f);
  if (transition.exitTime < 0.0f) t.Fail("\"exitTime\" must not be negative");
  transition.canTransitionToSelf = t.Bool("canTransitionToSelf", false);
  const Json& conditions = t.Array("conditions", false);
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const Node n(conditions[i], t.file(), t.entry() + " condition " + std::to_string(i));
    n.Allow({"parameter", "mode", "value"});
    TransitionCondition condition;
    const std::string name = n.String("parameter");
    condition.parameter = c.FindParameter(name);
    if (condition.parameter < 0) n.Fail("no parameter \"" + name + "\"");
    const ParameterType type = c.parameters[static_cast<std::size_t>(condition.parameter)].type;
    condition.mode = ModeOf(n, n.String("mode"), type);
    // The flag modes compare with zero, so a threshold is demanded for the other modes alone.
    const bool numeric =
        condition.mode != ConditionMode::kIf && condition.mode != ConditionMode::kIfNot;
    if (numeric) condition.threshold = n.Number("value");
    transition.conditions.push_back(condition);
  }
  if (transition.conditions.empty() && !transition.hasExitTime)
    t.Fail("needs conditions or an \"exitTime\", or it would fire on every frame");
  c.transitions.push_back(std::move(transition));
}

}  // namespace

// Parameters and states are read before transitions, which refer to both by name. Clips named by
// the states are loaded on the way, so a broken clip makes the whole controller fail here and not
// later during play.
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  const std::string& path,
                                                                  const ContentSource& content) {
  const Json json = ParseText(text, path);
  const Node root(json, path, "");
  root.Allow({"parameters", "states", "transitions", "defaultState"});
  auto c = std::make_shared<AnimatorController>();
  c->path = path;
  const Json& parameters = root.Array("parameters", false);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const Node p(parameters[i], path, "parameter " + std::to_string(i));
    p.Allow({"name", "type", "default"});
    AnimatorParameter parameter;
    parameter.name = p.String("name");
    if (parameter.name.empty()) p.Fail("\"name\" must not be empty");
    // The new parameter is not in the list yet, so a match means an earlier one has the name.
    if (c->FindParameter(parameter.name) >= 0)
      p.Fail("the name \"" + parameter.name + "\" is used twice");
    parameter.type = TypeOf(p, p.String("type"));
    if (p.Has("default")) {
      // Accepts true and false as 1 and 0 beside plain numbers, since parameter values are held as
      // floats whatever their type.
      const Json& d = p.Get("default");
      parameter.defaultValue =
          d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : p.ToNumber(d, "default");
    }
    c->parameters.push_back(std::move(parameter));
  }
  const Json& states = root.Array("states");
  if (states.empty()) root.Fail("needs at least one state");
  // States that name the same clip share one object. This saves reading it again, and the animator
  // compares clip pointers to decide whether its bound parts can be kept.
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const Node s(states[i], path, "state " + std::to_string(i));
    s.Allow({"name", "clip", "speed"});
    AnimatorState state;
    state.name = s.String("name");
    if (state.name.empty() || state.name == "AnyState")
      s.Fail("\"name\" must not be empty nor \"AnyState\"");
    if (c->FindState(state.name) >= 0) s.Fail("the name \"" + state.name + "\" is used twice");
    const std::string clip = s.String("clip");
    // Indexing creates an empty entry for a new path, and assigning through the reference fills
    // the cache.
    auto& loaded = clips[clip];
    if (!loaded) {
      // Asked first so that the message names the state that refers to the clip; the loader would
      // report just the clip's own path.
      if (!content.Exists(clip)) s.Fail("clip \"" + clip + "\" not found");
      loaded = LoadAnimationClip(content, clip);
    }
    state.clip = loaded;
    state.speed = s.Number("speed", 1.0f);
    // Zero is allowed: the state then stands still, though its transitions are still tried.
    if (state.speed < 0.0f) s.Fail("\"speed\" must not be negative");
    c->states.push_back(std::move(state));
  }
  // Looked up after the states are in place, as the name is stored as an index.
  if (root.Has("defaultState")) {
    const std::string name = root.String("defaultState");
    c->defaultState = c->FindState(name);
    if (c->defaultState < 0) root.Fail("\"defaultState\" names no state: \"" + name + "\"");
  }
  const Json& transitions = root.Array("transitions", false);
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    ReadTransition(Node(transitions[i], path, "transition " + std::to_string(i)), *c);
  }
  return c;
}

// The content source is passed on because the parser needs it to load the clips.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const ContentSource& content,
                                                                 const std::string& path) {
  const auto text = content.Read(path);
  if (!text) Fail(path, "", "not found in " + content.Describe());
  return ParseAnimatorController(*text, path, content);
}

}  // namespace engine
