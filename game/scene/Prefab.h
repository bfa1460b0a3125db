#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

struct RepeatRow;

// Builds scene objects from content JSON. An object is
//   {"name": "...", "tag": "...", "layer": "monster", "active": true,
//    "position": [x, y], "rotation": degrees, "scale": [x, y],
//    "components": [{"type": "monster", ...settings}], "children": [ ...objects ]}
// and every component type has a reader that adds the component and applies its settings.
// Settings that name other objects hold paths: "./a/b" from the root of the file being built,
// or "Canvas/Panel" from the scene root; they are resolved once the whole file exists.
// A run of near-identical children may be written once as a repeat (see Repeat.h).
class PrefabBuilder {
 public:
  class Context;
  using SharedContent =
      std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>;

  // References waiting for the objects they name: paths from a file's root ("./a/b") are
  // resolved when that file is built, paths from the scene root once all files are built.
  struct Deferred {
    struct Entry {
      engine::GameObject* root = nullptr;
      std::string path;
      std::string where;  // file and entry, for messages
      std::function<std::string(engine::GameObject&)> assign;
    };
    std::vector<Entry> entries;
  };
  // Resolves every entry; throws std::runtime_error naming the file and entry of a bad one.
  static void Resolve(engine::World& world, Deferred& deferred);

  using Reader = std::function<void(engine::GameObject& object, const nlohmann::json& settings,
                                    Context& context)>;

  // What a reader gets besides its settings: checked getters that name the file and the
  // entry in their errors, and late resolution of object references.
  class Context {
   public:
    Context(engine::World& world, std::string file) : world_(world), file_(std::move(file)) {}

    engine::World& world() const { return world_; }
    const std::string& file() const { return file_; }

    float Float(const nlohmann::json& settings, std::string_view key, float fallback) const;
    int Int(const nlohmann::json& settings, std::string_view key, int fallback) const;
    bool Bool(const nlohmann::json& settings, std::string_view key, bool fallback) const;
    std::string String(const nlohmann::json& settings, std::string_view key,
                       std::string fallback) const;
    engine::Vec2 Vector(const nlohmann::json& settings, std::string_view key,
                        engine::Vec2 fallback) const;
    engine::Color Colour(const nlohmann::json& settings, std::string_view key,
                         engine::Color fallback) const;

    // Calls `assign` with the object at the path once everything is built; it returns the
    // problem with that object, or "". A path that leads nowhere, or a problem, is an error
    // naming the file and the entry.
    using Assign = std::function<std::string(engine::GameObject&)>;
    void Reference(const nlohmann::json& settings, std::string_view key, Assign assign);
    // The same for a list of paths.
    void References(const nlohmann::json& settings, std::string_view key, Assign assign);

    [[noreturn]] void Fail(const std::string& what) const;

    // Content that many objects name (an animator's controller) made by `load` once per scene
    // build and shared; each call loads anew when the builder shares nothing.
    template <class T, class Load>
    std::shared_ptr<const T> Shared(const std::string& path, Load load) {
      if (!shared_) return load();
      auto& slot = (*shared_)[{std::type_index(typeid(T)), path}];
      if (!slot) slot = load();
      return std::static_pointer_cast<const T>(slot);
    }

   private:
    // `value` filled from a repeat's row; a marker the row lacks is an error.
    nlohmann::json Filled(const nlohmann::json& value, const RepeatRow* row) const;
    // A number that fits a float; errors name it as `key`.
    float ToFloat(const nlohmann::json& value, std::string_view key) const;
    // Where the setting `key` of the entry being read came from, for messages: the file and
    // entry, or the defaults' file and the component type when the entry leaves it to them.
    std::string Where(std::string_view key) const;
    [[noreturn]] void FailAt(std::string_view key, const std::string& what) const;

    friend class PrefabBuilder;
    engine::World& world_;
    std::string file_;
    // The entry being read, for messages, kept as the builder's own strings and written out only
    // for a message: the root object, or an object's path and perhaps one of its components.
    std::string Entry() const;
    void AtRoot() {
      root_ = true;
      object_ = component_ = nullptr;
    }
    void At(const std::string& object, const std::string* component = nullptr) {
      root_ = false;
      object_ = &object;
      component_ = component;
    }
    bool root_ = false;
    const std::string* object_ = nullptr;
    const std::string* component_ = nullptr;
    // While a component with defaults is read: its own settings and its type's defaults.
    const nlohmann::json* ownSettings_ = nullptr;
    const nlohmann::json* defaultSettings_ = nullptr;
    const std::string* defaultsFile_ = nullptr;
    Deferred* deferred_ = nullptr;
    SharedContent* shared_ = nullptr;
  };

  void Register(std::string type, Reader reader) { readers_[std::move(type)] = std::move(reader); }
  bool Has(std::string_view type) const {
    return readers_.find(std::string(type)) != readers_.end();
  }

  // From now on this builder shares what its readers load (Context::Shared) between the files
  // it builds. A scene's builder is a fresh copy per load, so a load reads the content anew.
  void ShareLoadedContent() { shared_ = std::make_shared<SharedContent>(); }
  // Content a reader would load as `path` (Context::Shared), already loaded elsewhere: readers
  // of a builder that shares content take it from here.
  template <class T>
  void ShareLoaded(const std::string& path, std::shared_ptr<const T> loaded) const {
    if (!shared_) return;
    auto& slot = (*shared_)[{std::type_index(typeid(T)), path}];
    if (!slot) slot = std::move(loaded);
  }

  // Defaults per component type, read from `file` (content's settings.json): a component's own
  // settings win. A bad value that came from there is reported against that file.
  void SetDefaults(nlohmann::json defaults, std::string file);

  // Layer names to numbers, for "layer" settings.
  void SetLayers(std::map<std::string, int, std::less<>> layers) { layers_ = std::move(layers); }

  // Builds the object tree of `description` under `parent` (or as a template when asked).
  // Throws std::runtime_error naming the file, the object and the problem.
  // With `deferred`, references are left there for the caller to Resolve after more files;
  // without, they are resolved before Build returns.
  engine::GameObject& Build(engine::World& world, const nlohmann::json& description,
                            const std::string& file, engine::GameObject* parent,
                            bool asTemplate = false, Deferred* deferred = nullptr) const;
  // Reads content JSON text and builds it.
  engine::GameObject& BuildText(engine::World& world, std::string_view text,
                                const std::string& file, engine::GameObject* parent,
                                bool asTemplate = false, Deferred* deferred = nullptr) const;

 private:
  engine::GameObject& BuildObject(engine::World& world, const nlohmann::json& description,
                                  engine::GameObject* parent, bool asTemplate, Context& context,
                                  const std::string& path, const RepeatRow* row = nullptr) const;
  void AddComponent(engine::GameObject& object, const nlohmann::json& settings, Context& context,
                    const std::string& here) const;

  std::map<std::string, Reader, std::less<>> readers_;
  std::map<std::string, int, std::less<>> layers_;
  std::shared_ptr<const nlohmann::json> defaults_;
  std::string defaultsFile_;
  std::shared_ptr<SharedContent> shared_;
};

}  // namespace game
