/*
 * Builds trees of game objects from JSON descriptions. Build walks a description through
 * BuildObject, which creates an object, applies its own settings, runs the registered reader of
 * each component and then builds the children. Readers get their values from a Context, which
 * checks types, supplies fallbacks, throws errors that name the file and object, and queues paths
 * to other objects. Once the tree stands, paths beginning at "." are resolved against its root and
 * the rest against the world. A caller that passes its own Deferred list must resolve the rest
 * itself, and readers, layers and defaults have to be in place before a build.
 */
#include "game/scene/Prefab.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/scene/Repeat.h"

namespace game {

using nlohmann::json;

namespace {

// Null means "not given", both for a missing key and for settings that are no object, and the
// readers then use their fallback. A key that holds a JSON null does count as given and fails the
// type check. The pointer leads into `settings` and lasts no longer than they do.
const json* Member(const json& settings, std::string_view key) {
  if (!settings.is_object()) return nullptr;
  const auto it = settings.find(key);
  return it == settings.end() ? nullptr : &*it;
}

std::string Quote(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

}  // namespace

void PrefabBuilder::Context::Fail(const std::string& what) const {
  // The parts are joined as file, entry and problem, for example: menu.json: object
  // "Canvas/Store", component storeMove: "rect" must be an object path. An empty entry is left out
  // with its colon.
  const std::string entry = Entry();
  throw std::runtime_error(file_ + (entry.empty() ? "" : ": " + entry) + ": " + what);
}

std::string PrefabBuilder::Context::Where(std::string_view key) const {
  // A component's settings are merged with the defaults for its type, so a bad value may come from
  // either file. If the key is in the defaults and not in the component's own settings, the
  // defaults file is named; a key that stands in both is blamed on the component.
  if (defaultSettings_ && component_ && Member(*defaultSettings_, key) &&
      !Member(*ownSettings_, key))
    return *defaultsFile_ + ": " + Quote(*component_);
  const std::string entry = Entry();
  return entry.empty() ? file_ : file_ + ": " + entry;
}

void PrefabBuilder::Context::FailAt(std::string_view key, const std::string& what) const {
  throw std::runtime_error(Where(key) + ": " + what);
}

float PrefabBuilder::Context::ToFloat(const json& v, std::string_view key) const {
  if (!v.is_number()) FailAt(key, Quote(key) + " must be a number");
  // Read as a double first, so that the range can be tested before narrowing. 1e39 is a fine
  // double but lies above the largest float, about 3.4e38, and is refused.
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    FailAt(key, Quote(key) + " is out of range");
  return static_cast<float>(d);
}

float PrefabBuilder::Context::Float(const json& settings, std::string_view key,
                                    float fallback) const {
  const json* v = Member(settings, key);
  // The fallback is returned as it is, without a range check.
  return v ? ToFloat(*v, key) : fallback;
}

int PrefabBuilder::Context::Int(const json& settings, std::string_view key, int fallback) const {
  const json* v = Member(settings, key);
  if (!v) return fallback;
  // The JSON type decides, not the value: 3 is accepted, while 3.0 was parsed as a floating-point
  // number and is refused.
  if (!v->is_number_integer()) FailAt(key, Quote(key) + " must be a whole number");
  const auto i = v->get<long long>();
  // The wider type makes this test possible: 3000000000 fits a long long but exceeds the largest
  // int, 2147483647, and would not survive the cast.
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    FailAt(key, Quote(key) + " is out of range");
  return static_cast<int>(i);
}

bool PrefabBuilder::Context::Bool(const json& settings, std::string_view key, bool fallback) const {
  const json* v = Member(settings, key);
  if (!v) return fallback;
  // There is no conversion, so 1 or "true" in place of true is an error.
  if (!v->is_boolean()) FailAt(key, Quote(key) + " must be true or false");
  return v->get<bool>();
}

std::string PrefabBuilder::Context::String(const json& settings, std::string_view key,
                                           std::string fallback) const {
  const json* v = Member(settings, key);
  // An empty string in the settings is returned as such; only a missing key gives the fallback.
  if (!v) return fallback;
  if (!v->is_string()) FailAt(key, Quote(key) + " must be a string");
  return v->get<std::string>();
}

engine::Vec2 PrefabBuilder::Context::Vector(const json& settings, std::string_view key,
                                            engine::Vec2 fallback) const {
  const json* v = Member(settings, key);
  if (!v) return fallback;
  // The size is tested before the elements are read, since indexing past the end of a const array
  // is undefined.
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
    FailAt(key, Quote(key) + " must be [x, y]");
  return {ToFloat((*v)[0], "x"), ToFloat((*v)[1], "y")};
}

engine::Color PrefabBuilder::Context::Colour(const json& settings, std::string_view key,
                                             engine::Color fallback) const {
  const json* v = Member(settings, key);
  if (!v) return fallback;
  if (!v->is_array() || (v->size() != 3 && v->size() != 4))
    FailAt(key, Quote(key) + " must be [r, g, b] or [r, g, b, a] with values 0 to 1");
  // Alpha starts at 1 and is overwritten only by a fourth number, so [1, 0, 0] gives a fully
  // opaque red.
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_number()) FailAt(key, Quote(key) + " must hold numbers");
    c[i] = static_cast<float>((*v)[i].get<double>());
    // Written as "not within the range" so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(c[i] >= 0.0f && c[i] <= 1.0f)) FailAt(key, Quote(key) + " values must be 0 to 1");
  }
  return {c[0], c[1], c[2], c[3]};
}

void PrefabBuilder::Context::Reference(const json& settings, std::string_view key, Assign assign) {
  const json* v = Member(settings, key);
  // A missing key queues nothing, so `assign` is never called and the field keeps its value.
  if (!v) return;
  if (!v->is_string()) FailAt(key, Quote(key) + " must be an object path");
  // The target may not exist yet, so the path is stored for later. The root is null here and is
  // filled in by Build. The error's place is worked out now, because by the time the path is
  // resolved the context has moved on to other objects.
  deferred_->entries.push_back(
      {nullptr, v->get<std::string>(), Where(key) + ": " + Quote(key), std::move(assign)});
}

void PrefabBuilder::Context::References(const json& settings, std::string_view key, Assign assign) {
  const json* v = Member(settings, key);
  if (!v) return;
  if (!v->is_array()) FailAt(key, Quote(key) + " must be a list of object paths");
  for (const json& path : *v) {
    if (!path.is_string()) FailAt(key, Quote(key) + " must be a list of object paths");
    // Every path gets its own entry with a copy of `assign`, so the callback is called once for
    // each target, in list order. An empty list queues nothing.
    deferred_->entries.push_back(
        {nullptr, path.get<std::string>(), Where(key) + ": " + Quote(key), assign});
  }
}

void PrefabBuilder::Resolve(engine::World& world, Deferred& deferred) {
  std::vector<Deferred::Entry> entries;
  // The list is emptied before the walk. If an assign callback queues another path, it goes into
  // `deferred` and does not disturb the vector being walked.
  entries.swap(deferred.entries);
  for (auto& e : entries) {
    engine::GameObject* target = nullptr;
    // A lone "." is the root itself, and "./Box/Icon" is looked up as "Box/Icon" below the root.
    // Other paths are searched in the whole world.
    if (e.path == ".") {
      target = e.root;
    } else if (e.path.starts_with("./")) {
      target = e.root ? e.root->Find(std::string_view(e.path).substr(2)) : nullptr;
    } else {
      target = world.Find(e.path);
    }
    // Stops at the first failure: links earlier in the list have been set by then, and the later
    // ones are dropped.
    if (!target) throw std::runtime_error(e.where + ": no object at \"" + e.path + "\"");
    if (std::string problem = e.assign(*target); !problem.empty())
      throw std::runtime_error(e.where + ": " + problem);
  }
}

void PrefabBuilder::SetDefaults(json defaults, std::string file) {
  // Replaces earlier defaults as a whole; the two sets are not merged.
  defaults_ = std::make_shared<const json>(std::move(defaults));
  defaultsFile_ = std::move(file);
}

engine::GameObject& PrefabBuilder::BuildText(engine::World& world, std::string_view text,
                                             const std::string& file, engine::GameObject* parent,
                                             bool asTemplate, Deferred* deferred) const {
  // With exceptions switched off, bad JSON comes back as a discarded value, so the error can name
  // the file like the others here.
  const json description = json::parse(text, nullptr, false);
  if (description.is_discarded()) throw std::runtime_error(file + ": not valid JSON");
  return Build(world, description, file, parent, asTemplate, deferred);
}

engine::GameObject& PrefabBuilder::Build(engine::World& world, const json& description,
                                         const std::string& file, engine::GameObject* parent,
                                         bool asTemplate, Deferred* deferred) const {
  Deferred local;
  Deferred& pending = deferred ? *deferred : local;
  // A shared list may hold entries from files built before. Starting at this index keeps them from
  // being given this file's root.
  const std::size_t first = pending.entries.size();
  Context context(world, file);
  context.deferred_ = &pending;
  context.shared_ = shared_.get();
  engine::GameObject& root = BuildObject(world, description, parent, asTemplate, context, "");
  // Paths within this file are resolved now, against its root.
  Deferred inside;
  // Picks out this file's own paths and closes the gaps they leave. With first = 2 and new paths
  // "./A", "Canvas" and ".", the first and third go to `inside`, "Canvas" moves from index 3 to 2,
  // and the list is cut to 3 entries.
  std::size_t kept = first;
  for (std::size_t i = first; i < pending.entries.size(); ++i) {
    auto& e = pending.entries[i];
    e.root = &root;
    if (e.path == "." || e.path.starts_with("./")) {
      inside.entries.push_back(std::move(e));
    } else {
      // The test avoids moving an entry onto itself, which could empty its strings.
      if (kept != i) pending.entries[kept] = std::move(e);
      ++kept;
    }
  }
  pending.entries.resize(kept);
  Resolve(world, inside);
  // With a caller's list the world paths stay queued, so one file can point at objects of another
  // that is built later.
  if (!deferred) Resolve(world, local);
  return root;
}

std::string PrefabBuilder::Context::Entry() const {
  // The root has no path until its name has been read, so errors before that point use this
  // wording.
  if (root_) return "the root object";
  if (!object_) return "";
  std::string entry = "object \"" + *object_ + "\"";
  if (component_) entry += ", component " + *component_;
  return entry;
}

json PrefabBuilder::Context::Filled(const json& value, const RepeatRow* row) const {
  std::string problem;
  // `row` must not be null here, so callers ask for filling only inside a repeated object. Fill
  // gives an empty result and sets `problem` when it fails.
  auto filled = Fill(value, *row, problem);
  if (!filled) Fail(problem);
  return std::move(*filled);
}

// Builds one object and, by calling itself, everything below it. `path` is the parent's path,
// empty for the root, and `row` is set only while the description comes from a repeat. The order
// is fixed: name and placement, then components, then children, and activation at the end.
engine::GameObject& PrefabBuilder::BuildObject(engine::World& world, const json& description,
                                               engine::GameObject* parent, bool asTemplate,
                                               Context& context, const std::string& path,
                                               const RepeatRow* row) const {
  if (path.empty()) {
    // Until the name is known, errors can only point at the root or at the parent's path.
    context.AtRoot();
  } else {
    context.At(path);
  }
  if (!description.is_object()) context.Fail("an object description must be a JSON object");
  // A repeated object's own settings are filled from its row; its components and children
  // only where they hold markers, so that the rest is read in place.
  json filledHead;
  if (row) {
    filledHead = json::object();
    for (const auto& [key, value] : description.items())
      if (key != "components" && key != "children") filledHead[key] = context.Filled(value, row);
  }
  // From here on the object's own settings are read from `d`. Components and children still come
  // from `description`, because the filled copy leaves them out.
  const json& d = row ? filledHead : description;
  const std::string name = context.String(d, "name", "");
  if (name.empty()) context.Fail("needs a \"name\"");
  const std::string here = path.empty() ? name : path + "/" + name;
  // The context points at this string instead of copying it, so it has to be set back to `here`
  // whenever a deeper call has used it.
  context.At(here);

  const bool active = context.Bool(d, "active", true);
  // A template is created without a parent, so a `parent` passed along with asTemplate has no
  // effect.
  engine::GameObject& object =
      asTemplate ? world.CreateTemplate(name) : world.CreateObject(name, parent, false);
  object.SetTag(context.String(d, "tag", "Untagged"));
  if (const json* layer = Member(d, "layer")) {
    // A layer is given by a name known to the builder or directly as a whole number.
    if (layer->is_string()) {
      const auto it = layers_.find(layer->get<std::string>());
      if (it == layers_.end()) context.Fail("unknown layer \"" + layer->get<std::string>() + "\"");
      object.SetLayer(it->second);
    } else {
      object.SetLayer(context.Int(d, "layer", 0));
    }
  }
  object.transform().SetLocalPosition(context.Vector(d, "position", {}));
  object.transform().SetLocalRotation(context.Float(d, "rotation", 0));
  // The scale falls back to 1, 1, since an object scaled to zero would not be visible.
  object.transform().SetLocalScale(context.Vector(d, "scale", {1, 1}));

  // A list that differs between rows as a whole is a marker itself.
  auto list = [&](const char* key, json& filledList) -> const json* {
    // The filled list lives in a variable of the caller, because the returned pointer may lead
    // into it. Null means the key is absent, and the caller then skips the list.
    const json* v = Member(description, key);
    if (v && row && IsMarker(*v)) {
      filledList = context.Filled(*v, row);
      v = &filledList;
    }
    if (v && !v->is_array()) context.Fail("\"" + std::string(key) + "\" must be a list");
    return v;
  };
  json filledComponents;
  if (const json* components = list("components", filledComponents)) {
    for (const json& listed : *components) {
      context.At(here);
      json filled;
      // Both arms of the choice are references, so a component without markers is read where it
      // stands and only one with markers costs a copy, kept alive by `filled`.
      const json& c = row && HasMarker(listed) ? (filled = context.Filled(listed, row)) : listed;
      AddComponent(object, c, context, here);
    }
  }
  json filledChildren;
  if (const json* children = list("children", filledChildren)) {
    for (const json& child : *children) {
      if (IsRepeat(child)) {
        context.At(here);
        // There is one row at a time, so markers within an inner repeat could not tell which row
        // they mean.
        if (row) context.Fail("a repeat cannot hold another repeat");
        // The check comes before "with" and "repeat" are read, since looking up a missing key in a
        // const JSON object is undefined.
        if (std::string problem = CheckRepeat(child); !problem.empty()) context.Fail(problem);
        const json& rows = child["with"];
        // Builds one child per row, in order: three rows give three children of the same parent,
        // with the indexes 0, 1 and 2.
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const RepeatRow each{rows[i], i};
          BuildObject(world, child["repeat"], &object, false, context, here, &each);
        }
      } else {
        json filled;
        // A child that is itself a marker is filled whole and then built without a row, as its
        // markers have been dealt with. Another child gets the row passed down and is filled piece
        // by piece inside the call. The children of a template are built as ordinary objects with
        // a parent; only the root is made as a template.
        const bool whole = row && IsMarker(child);
        BuildObject(world, whole ? (filled = context.Filled(child, row)) : child, &object, false,
                    context, here, whole ? nullptr : row);
      }
      context.At(here);  // the child's path goes with it
    }
  }
  // Shown last, so that every component wakes with its settings in place.
  if (!asTemplate) object.SetActive(active);
  return object;
}

void PrefabBuilder::AddComponent(engine::GameObject& object, const json& c, Context& context,
                                 const std::string& here) const {
  // A missing "type" reads as an empty name and ends in the "unknown component type" error.
  const std::string type = context.String(c, "type", "");
  const auto it = readers_.find(type);
  if (it == readers_.end()) context.Fail("unknown component type \"" + type + "\"");
  context.At(here, &type);
  if (defaults_ && defaults_->contains(type)) {
    // The component's own settings are laid over a copy of the defaults, key by key at the top
    // level. A nested object in the settings replaces the default one whole; their inner keys are
    // not mixed.
    json merged = (*defaults_)[type];
    merged.update(c);
    // The two originals are kept beside the merged copy so that Where can tell which file a bad
    // value came from.
    context.ownSettings_ = &c;
    context.defaultSettings_ = &(*defaults_)[type];
    context.defaultsFile_ = &defaultsFile_;
    // The merged settings end with this block, so a reader has to copy what it needs later, as
    // Reference does with the path.
    it->second(object, merged, context);
    // Cleared so that an error in a later component is not looked up in these settings.
    context.ownSettings_ = context.defaultSettings_ = nullptr;
  } else {
    it->second(object, c, context);
  }
  context.At(here);  // `type` goes with this call
}

}  // namespace game
