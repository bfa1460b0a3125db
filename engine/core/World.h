#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"
#include "engine/core/LiveFigures.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/Log.h"

namespace engine {

class Platform;

// The running game: the objects of the current scene, its templates, time, random numbers,
// the routine scheduler and the engine systems. One frame, in order:
//   starts, fixed steps (FixedUpdate, then each system's FixedStep), input, starts of what the
//   fixed steps created, Update, due routines and calls, LateUpdate, drawing, deferred
//   destruction, then a requested scene load.
class World {
 public:
  using SceneBuilder = std::function<void(World&)>;

  explicit World(std::uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Log& log() { return log_; }
  LiveFigures& liveFigures() { return liveFigures_; }

  // Services the game reaches through the world; set by the application before the first scene.
  void SetPlatform(Platform* platform) { platform_ = platform; }
  Platform& platform() const;
  bool HasPlatform() const { return platform_ != nullptr; }
  void SetContent(ContentSource content) { content_ = std::move(content); }
  const ContentSource& content() const { return content_; }

  // A new object at the scene root or under `parent`, active unless said otherwise. While a scene
  // is being built its components wake only when the builder is done.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);
  // A template: stored inactive, never updated, copied by Instantiate.
  GameObject& CreateTemplate(std::string name);
  GameObject* FindTemplate(std::string_view name) const;
  // A fresh inactive copy of `original` and everything under it, with references between them
  // pointing into the copy.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

  // Marks the object (and everything under it) destroyed at once and frees it at the end of the
  // frame. Its routines stop; handles to it test empty from now on.
  void Destroy(GameObject& object);
  void Destroy(GameObject& object, float delaySeconds);
  void Destroy(Component& component);

  // A scene object by path from the root ("Canvas/Panel/Button"), active or not.
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    // components_ and its tail, walked together in update order.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < components_.size() || j < componentsTail_.size()) {
      const bool fromTail =
          i == components_.size() ||
          (j < componentsTail_.size() && UpdatesBefore(componentsTail_[j], components_[i]));
      Component* c = fromTail ? componentsTail_[j++] : components_[i++];
      if (c && c->IsAlive() && c->owner_->activeInHierarchy())
        if (auto* t = c->owner_->casts_->template Cast<T>(*c)) return t;
    }
    for (Component* c : pending_)
      if (c->IsAlive() && c->owner_->activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Loads the scene at the end of the current frame: everything is destroyed and the scene is
  // built again by its builder.
  void LoadScene(std::string_view name);
  // Loads at once; for start-up and tests, never from inside a frame.
  void LoadSceneNow(std::string_view name);
  // Runs `build`, whose objects are drawn but never woken: no Awake, OnEnable or Start, and no
  // OnDestroy when they go, with the next scene load. For a picture shown in the window while
  // the first scene is still being built (a logo). Not from inside a frame.
  void BuildAsleep(const std::function<void()>& build);
  const std::string& SceneName() const { return sceneName_; }
  bool SceneLoadPending() const { return !pendingScene_.empty(); }

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Runs one frame of `realSeconds` of real time.
  void Frame(double realSeconds);
  // Fast play: each frame runs `speed` steps (1 to kMaxSpeed), each the very step that a frame
  // at normal speed would run (the same game time, the same fixed steps), so the game plays
  // exactly as it would, only faster. Only the last step is drawn, and the frame's real time is
  // shared among the steps, so waits in real time keep the pace of the clock on the wall.
  static constexpr int kMaxSpeed = 3;
  void SetSpeed(int speed) { speed_ = speed < 1 ? 1 : speed > kMaxSpeed ? kMaxSpeed : speed; }
  int Speed() const { return speed_; }

  // Changes whenever what a walk of the active scene finds may have changed: an object created,
  // shown, hidden, moved in the tree or destroyed, a component added, enabled, disabled or
  // destroyed. Walks that run every frame (drawing) keep their result while it stays the same.
  std::uint64_t StructureVersion() const { return structureVersion_; }

  // The app goes to the background or comes back, or quits. Only components that have started
  // hear of it; what would start in the next frame starts first.
  void ApplicationPause(bool paused);
  void ApplicationQuit();

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component& component);
  static bool UpdatesBefore(const Component* a, const Component* b);
  static void InsertSorted(std::vector<Component*>& list, const std::vector<Component*>& incoming);
  void Step(float unscaled, float realShare, bool draw);
  void MergePending();
  void RunPendingStarts();
  void ForEachActive(void (Component::*handler)(), Component::FrameHandler kind,
                     std::string_view name);
  const std::vector<Component*>& HandlersOf(Component::FrameHandler kind) const;
  // A component was shown or enabled: it starts before its next update if it has not yet.
  void QueueStart(Component& component) { startCandidates_.push_back(&component); }
  void NoteStructureChange() { ++structureVersion_; }
  void ProcessDestroyQueue();
  // Takes the components that are going out of the update lists.
  void Unlist(std::vector<Component*>& gone);
  static void RemoveSorted(std::vector<Component*>& list,
                           const std::vector<Component*>& sortedGone);
  void RunDelayedDestroys();
  void Unload();
  std::unique_ptr<GameObject> Detach(GameObject& object);
  void AdoptRoot(std::unique_ptr<GameObject> object, bool templateRoot);
  GameObject& CopyTree(const GameObject& source, GameObject* parent, ReferenceMap& map,
                       std::vector<Component*>& copies);

  ComponentCasts casts_;
  GameTime time_;
  Random random_;
  int speed_ = 1;
  Scheduler scheduler_{time_};
  Log log_;
  LiveFigures liveFigures_;
  Platform* platform_ = nullptr;
  ContentSource content_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;

  // Update order: by execution order, then creation. New components wait in pending_ until the
  // next phase so that lists being walked never change under the walker.
  std::vector<Component*> components_;
  // The newest of them, in the same order, before they join components_ (thousands long, with
  // hidden panels) in one merge once there are enough: one by one each would move the many
  // components of a later order that it goes before.
  std::vector<Component*> componentsTail_;
  static constexpr std::size_t kTailMerge = 256;
  // components_ with its tail merged in, for the walks in update order.
  const std::vector<Component*>& AllComponents();
  std::vector<Component*> pending_;
  // components_ by the per-frame handlers they have, in the same order.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  // Shown or enabled since the last look and perhaps not started yet. Hidden panels hold many
  // components that never start; only what was shown is looked at.
  std::vector<Component*> startCandidates_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t structureVersion_ = 0;

  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  struct DelayedDestroy {
    Handle<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  std::string pendingScene_;
  bool building_ = false;
  std::vector<GameObject*> builtDuringLoad_;
};

}  // namespace engine
