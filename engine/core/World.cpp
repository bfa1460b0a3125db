/*
 * Owns the object trees, templates and systems of the running scene and drives them step by step.
 * Registered components wait in a pending list until they are merged into lists sorted by
 * execution order and creation number, from which the frame handlers are called. Destroying marks
 * things dead at once, while their last handlers and the freeing wait for the end of the step. A
 * requested scene change waits for that point too; the old scene is then unloaded, the new one
 * built with waking held back, and its active objects woken.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

#include "engine/core/CallbackGuard.h"
#include "engine/core/ReferenceMap.h"

namespace engine {

World::World(std::uint64_t seed) : random_(seed) {}

World::~World() {
  // Unloading calls into the systems and runs component handlers, so the systems have to outlive
  // it.
  Unload();
  systems_.clear();
}

Platform& World::platform() const {
  if (!platform_) throw std::logic_error("the world has no platform set");
  return *platform_;
}

GameObject& World::CreateObject(std::string name, GameObject* parent, bool active) {
  NoteStructureChange();
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  // Taken before the pointer is moved into its owner's list; the object itself stays at the same
  // address.
  GameObject& ref = *object;
  ref.activeSelf_ = active;
  ref.parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(object));
    ref.RefreshActive(parent->activeInHierarchy_);
  } else {
    AdoptRoot(std::move(object), false);
    // A root has no parent to ask, so it is refreshed as if it stood under an active one.
    ref.RefreshActive(true);
  }
  return ref;
}

// A template goes into a list of its own, which Find and FindObjectsWithTag do not search, and is
// inactive in itself.
GameObject& World::CreateTemplate(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  ref.activeSelf_ = false;
  AdoptRoot(std::move(object), true);
  return ref;
}

GameObject* World::FindTemplate(std::string_view name) const {
  for (const auto& t : templates_) {
    if (t->IsAlive() && t->name_ == name) return t.get();
  }
  return nullptr;
}

void World::AdoptRoot(std::unique_ptr<GameObject> object, bool templateRoot) {
  object->parent_ = nullptr;
  object->isTemplateRoot_ = templateRoot;
  (templateRoot ? templates_ : roots_).push_back(std::move(object));
}

// Hands ownership to the caller by taking the pointer out of the one list that holds it. The
// template flag picks that list for a parentless object, so it may be cleared only after the
// removal. The object must be in the list; parent_ keeps its old value.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
  auto& list =
      object.parent_ ? object.parent_->children_ : (object.isTemplateRoot_ ? templates_ : roots_);
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &object; });
  assert(it != list.end());
  std::unique_ptr<GameObject> out = std::move(*it);
  list.erase(it);
  object.isTemplateRoot_ = false;
  return out;
}

// Copies one object with its living components, then recurses into its living children. Each pair
// of original and copy goes into map, and each new component into copies, so that Instantiate can
// redirect references afterwards.
GameObject& World::CopyTree(const GameObject& source, GameObject* parent, ReferenceMap& map,
                            std::vector<Component*>& copies) {
  auto object = std::make_unique<GameObject>(*this, source.name_);
  GameObject& copy = *object;
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  copy.activeSelf_ = source.activeSelf_;
  copy.transform_.localPosition_ = source.transform_.localPosition_;
  copy.transform_.localRotation_ = source.transform_.localRotation_;
  copy.transform_.localScale_ = source.transform_.localScale_;
  copy.parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    AdoptRoot(std::move(object), false);
  }
  map.Add(&source, &copy);
  for (const auto& c : source.components_) {
    if (!c->IsAlive()) continue;
    std::unique_ptr<Component> clone = c->Clone();
    map.Add(c.get(), clone.get());
    copies.push_back(clone.get());
    clone->owner_ = &copy;
    // Built up from the clones rather than taken from the source, because dead components are left
    // behind.
    copy.contactHandlers_ |= clone->ContactHandlers();
    copy.ForgetFound();
    copy.components_.push_back(std::move(clone));
    Register(*copy.components_.back());
  }
  for (const auto& child : source.children_) {
    if (child->IsAlive()) CopyTree(*child, &copy, map, copies);
  }
  return copy;
}

// Returns the copy switched off, whatever the original's own state was; the caller has to activate
// it.
GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
  NoteStructureChange();
  ReferenceMap map;
  std::vector<Component*> copies;
  GameObject& copy = CopyTree(original, parent, map, copies);
  copy.activeSelf_ = false;
  // A second pass, because a component may refer to an object that is copied after it, and the map
  // is complete only now.
  for (Component* c : copies)
    c->RemapReferences(map);
  return copy;
}

// Lower execution order comes first, and equal orders go by age: order 0 with number 9 runs before
// order 5 with number 2. Numbers are unique, so each component has exactly one place, which the
// binary searches in RemoveSorted rely on.
bool World::UpdatesBefore(const Component* a, const Component* b) {
  return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
}

// Adds the sorted `incoming` to the sorted `list`: one by one when they are few (new monsters and
// effects, most frames), in one merge when they are many (a scene being built).
void World::InsertSorted(std::vector<Component*>& list, const std::vector<Component*>& incoming) {
  if (incoming.size() <= 16) {
    for (Component* c : incoming)
      list.insert(std::upper_bound(list.begin(), list.end(), c, UpdatesBefore), c);
    return;
  }
  std::vector<Component*> merged;
  merged.reserve(list.size() + incoming.size());
  std::merge(list.begin(), list.end(), incoming.begin(), incoming.end(), std::back_inserter(merged),
             UpdatesBefore);
  list.swap(merged);
}

// The execution order is read once, here. The sorted lists depend on it and on the number, so
// neither may change while the component is listed.
void World::Register(Component& component) {
  component.seq_ = nextSeq_++;
  component.order_ = component.ExecutionOrder();
  pending_.push_back(&component);
}

// Files the waiting components into the full list and into the list of each frame handler they
// have. Those destroyed while waiting are dropped first.
void World::MergePending() {
  if (pending_.empty()) return;
  std::vector<Component*> incoming;
  incoming.swap(pending_);
  std::erase_if(incoming, [](Component* c) { return !c->IsAlive(); });
  std::sort(incoming.begin(), incoming.end(), UpdatesBefore);
  // Newcomers go into a short tail, so that a few of them do not shift the whole long list; at
  // kTailMerge entries the tail is folded in.
  InsertSorted(componentsTail_, incoming);
  if (componentsTail_.size() >= kTailMerge) AllComponents();
  for (auto [kind, list] : {std::pair{Component::kFixedUpdate, &fixedUpdaters_},
                            std::pair{Component::kUpdate, &updaters_},
                            std::pair{Component::kLateUpdate, &lateUpdaters_}}) {
    // Picked from the sorted incoming list in order, so this one is sorted as InsertSorted needs.
    std::vector<Component*> handlers;
    for (Component* c : incoming) {
      if (c->frameHandlers_ & kind) handlers.push_back(c);
    }
    InsertSorted(*list, handlers);
  }
}

// Folds the tail in first, so callers get a single sorted list. Components still in pending_ are
// missing from it, which is why callers that need everyone run MergePending beforehand.
const std::vector<Component*>& World::AllComponents() {
  if (!componentsTail_.empty()) {
    std::vector<Component*> tail;
    tail.swap(componentsTail_);
    InsertSorted(components_, tail);
  }
  return components_;
}

const std::vector<Component*>& World::HandlersOf(Component::FrameHandler kind) const {
  switch (kind) {
    case Component::kFixedUpdate:
      return fixedUpdaters_;
    case Component::kUpdate:
      return updaters_;
    default:
      return lateUpdaters_;
  }
}

void World::RunPendingStarts() {
  // Starting may show or create components that need starting too; a few rounds settle it.
  for (int round = 0; round < 8 && !startCandidates_.empty(); ++round) {
    // Swapped out, so that a Start can add new candidates without disturbing this round. What is
    // left after the eighth round waits for the next call.
    std::vector<Component*> ready;
    ready.swap(startCandidates_);
    // One that is not ready now comes back when it is next shown or enabled.
    std::erase_if(ready, [](Component* c) {
      return c->started_ || !c->IsAlive() || !c->awoken_ || !c->isActiveAndEnabled();
    });
    if (ready.empty()) continue;
    // Sorting gives the start order and also puts repeats of one component side by side, so that
    // unique leaves one and Start is not called twice.
    std::sort(ready.begin(), ready.end(), UpdatesBefore);
    ready.erase(std::unique(ready.begin(), ready.end()), ready.end());
    for (Component* c : ready)
      c->started_ = true;
    for (Component* c : ready) {
      if (c->isActiveAndEnabled()) GuardCallback(*c, "Start", [c] { c->Start(); });
    }
  }
}

void World::ForEachActive(void (Component::*handler)(), Component::FrameHandler kind,
                          std::string_view name) {
  MergePending();
  // Components made by these handlers wait in pending_, so the list stays as it is meanwhile.
  const std::vector<Component*>& list = HandlersOf(kind);
  // Components destroyed meanwhile stay listed until ProcessDestroyQueue, so the positions hold.
  // The state is tested just before each call, so one that an earlier handler hid or disabled is
  // passed over.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c->started_ && c->isActiveAndEnabled()) GuardCallback(*c, name, [=] { (c->*handler)(); });
  }
}

// Runs speed_ steps for one real frame. Each step gets the whole frame as game time but only a
// share of the real time: at speed 4 and time scale 1, a 0.02 s frame within the limit advances
// game time by 0.08 s and real time by 4 times 0.005, or 0.02 s. Only the last step draws.
void World::Frame(double realSeconds) {
  const float unscaled =
      std::clamp(static_cast<float>(realSeconds), 0.0f, GameTime::kMaximumDeltaTime);
  const int steps = speed_;
  for (int i = 0; i < steps; ++i)
    Step(unscaled, unscaled / static_cast<float>(steps), i == steps - 1);
}

// Runs one step: clocks, waiting starts, fixed steps, input, updates, routines and timed destroys,
// late updates, drawing, then freeing and a scene change. The last two must stay at the end, since
// the earlier phases walk lists of raw pointers to components.
void World::Step(float unscaled, float realShare, bool draw) {
  time_.unscaledDeltaTime_ = realShare;
  time_.realNow_ += realShare;
  time_.deltaTime_ = unscaled * time_.timeScale_;
  time_.now_ += time_.deltaTime_;
  ++time_.frameCount_;

  RunPendingStarts();

  time_.fixedAccumulator_ += time_.deltaTime_;
  int steps = 0;
  const double fixed = time_.fixedDeltaTime_;
  // Game time is paid out in equal slices: with slices of 0.02 s and 0.05 s saved up, two steps
  // run, if the cap allows, and 0.01 s carries over. The tolerance may leave the remainder a hair
  // below zero.
  while (time_.fixedAccumulator_ + Scheduler::kTimeEpsilon >= fixed &&
         steps < GameTime::kMaxFixedStepsPerFrame) {
    time_.inFixedStep_ = true;
    time_.fixedNow_ += fixed;
    ForEachActive(&Component::FixedUpdate, Component::kFixedUpdate, "FixedUpdate");
    for (auto& system : systems_)
      system->FixedStep();
    time_.inFixedStep_ = false;
    time_.fixedAccumulator_ -= fixed;
    ++steps;
  }
  // After a frame that reached the cap, no more than one slice of backlog is kept. The game then
  // falls behind real time, but the debt cannot grow from frame to frame.
  if (steps == GameTime::kMaxFixedStepsPerFrame) {
    time_.fixedAccumulator_ = std::min(time_.fixedAccumulator_, fixed);
  }

  for (auto& system : systems_)
    system->ProcessInput();
  // Input may have shown new components, and ForEachActive skips those not started, so without
  // this they would miss this step's Update.
  RunPendingStarts();
  ForEachActive(&Component::Update, Component::kUpdate, "Update");
  scheduler_.RunDue();
  RunDelayedDestroys();
  ForEachActive(&Component::LateUpdate, Component::kLateUpdate, "LateUpdate");
  if (draw) {
    for (auto& system : systems_)
      system->Render();
  }

  ProcessDestroyQueue();
  if (!pendingScene_.empty()) {
    // The request is cleared before loading, so a LoadScene made while the new scene is being
    // built is kept for the next step.
    const std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(next);
  }
}

// Ends the life of the whole tree now; handlers and freeing wait for ProcessDestroyQueue. A second
// call on a dead object does nothing.
void World::Destroy(GameObject& object) {
  if (object.IsDestroyed()) return;
  NoteStructureChange();
  // Mark the whole tree first so that handlers running later this frame see it gone.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) {
      if (!c->IsAlive()) continue;
      scheduler_.StopAllRoutines(*c);
      scheduler_.CancelAllInvokes(*c);
    }
    o->EndLife();
    for (auto& c : o->components_)
      c->EndLife();
    for (auto& k : o->children_) {
      if (k->IsAlive()) stack.push_back(k.get());
    }
  }
  // Only the top is queued, as its children are freed with it. A descendant destroyed earlier has
  // its own entry, which ProcessDestroyQueue drops.
  destroyObjects_.push_back(&object);
}

// The delay counts game time, so it stretches when the time scale is lowered. The object is held
// by a handle, so if it dies earlier the entry is simply discarded.
void World::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0.0f) {
    Destroy(object);
    return;
  }
  delayedDestroys_.push_back({Handle<GameObject>(&object), time_.now_ + delaySeconds});
}

// Ends one component while its object lives on; OnDisable, OnDestroy and the freeing follow in
// ProcessDestroyQueue.
void World::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  NoteStructureChange();
  scheduler_.StopAllRoutines(component);
  scheduler_.CancelAllInvokes(component);
  component.EndLife();
  destroyComponents_.push_back(&component);
}

void World::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  // Collected first and destroyed afterwards, so the list is not being filtered while Destroy
  // runs. An object scheduled twice is caught by Destroy's own check.
  std::vector<GameObject*> due;
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    if (!d.object) return true;
    if (time_.now_ + Scheduler::kTimeEpsilon < d.due) return false;
    due.push_back(d.object.get());
    return true;
  });
  for (GameObject* o : due)
    Destroy(*o);
}

// Each round takes over both queues, calls the last handlers, removes the components from the
// update lists and then takes ownership of the dead. Anything destroyed by those handlers lands in
// the emptied queues for the next round; after 64 rounds the rest waits for another call.
void World::ProcessDestroyQueue() {
  if (!destroyObjects_.empty() || !destroyComponents_.empty()) NoteStructureChange();
  std::vector<std::unique_ptr<GameObject>> freed;
  std::vector<std::unique_ptr<Component>> freedComponents;
  // OnDestroy handlers may destroy more: go round until nothing is left.
  for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty());
       ++round) {
    std::vector<GameObject*> objects;
    objects.swap(destroyObjects_);
    std::vector<Component*> comps;
    comps.swap(destroyComponents_);

    // An entry under another destroyed object goes with it.
    auto underDestroyed = [](const GameObject* o) {
      for (const GameObject* p = o->parent_; p; p = p->parent_) {
        if (p->IsDestroyed()) return true;
      }
      return false;
    };
    // Left in, such an entry would get its OnDestroy twice, once in the walk of its ancestor's
    // tree and once by itself.
    std::erase_if(objects, underDestroyed);
    // Ordered by address only to bring repeats together, so do not rely on the order in which
    // separate trees get their handlers.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    std::erase_if(comps, [&](Component* c) { return c->owner_->IsDestroyed(); });

    // OnDisable goes only to a component marked as enabled and OnDestroy only to one that woke, so
    // each ending matches a beginning. The mark is cleared before the call, so it cannot cause a
    // second OnDisable.
    auto retire = [&](Component& c) {
      if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        GuardCallback(c, "OnDisable", [&c] { c.OnDisable(); });
      }
      if (c.awoken_) GuardCallback(c, "OnDestroy", [&c] { c.OnDestroy(); });
    };
    std::vector<Component*> gone;
    for (GameObject* o : objects) {
      // An object's components are retired before those of its children, and the last child's
      // branch comes first.
      std::vector<GameObject*> stack{o};
      while (!stack.empty()) {
        GameObject* n = stack.back();
        stack.pop_back();
        for (auto& c : n->components_) {
          retire(*c);
          gone.push_back(c.get());
        }
        n->activeInHierarchy_ = false;
        for (auto& k : n->children_)
          stack.push_back(k.get());
      }
    }
    for (Component* c : comps) {
      retire(*c);
      gone.push_back(c);
    }
    // The search compares components by order and number, so it needs them still in memory.
    Unlist(gone);

    for (GameObject* o : objects)
      freed.push_back(Detach(*o));
    for (Component* c : comps) {
      auto& list = c->owner_->components_;
      const auto it =
          std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) {
        freedComponents.push_back(std::move(*it));
        list.erase(it);
        c->owner_->ForgetFound();
      }
    }
  }
  // Freed last, after every handler ran, so no handler sees freed memory.
}

// The sorted lists hold thousands of components (hidden panels included) and lose a few at a
// time: each going one is found by its place in the order, and only what follows the first
// moves up, keeping the order.
void World::RemoveSorted(std::vector<Component*>& list, const std::vector<Component*>& sortedGone) {
  // With A B C D E listed and B and D going, finding B sets write to its place and read to C.
  // Finding D moves C into B's place and sets read to E. The last move puts E behind C, and the
  // two leftover places are erased, leaving A C E. Both lists are sorted, so each search can begin
  // at read.
  auto read = list.begin();
  auto write = list.end();  // list.end() until the first one is found
  for (Component* c : sortedGone) {
    const auto it = std::lower_bound(read, list.end(), c, UpdatesBefore);
    // Everything left in the list sorts before this one, so the later ones cannot be in it either.
    if (it == list.end()) break;
    // Normal for a handler list, since a component is only in those whose handler it has.
    if (*it != c) continue;
    write = write == list.end() ? it : std::move(read, it, write);
    read = it + 1;
  }
  if (write == list.end()) return;
  write = std::move(read, list.end(), write);
  list.erase(write, list.end());
}

void World::Unlist(std::vector<Component*>& gone) {
  if (gone.empty()) return;
  std::sort(gone.begin(), gone.end(), UpdatesBefore);
  for (auto* list : {&components_, &componentsTail_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
    RemoveSorted(*list, gone);
  // Short lists, in another order.
  auto dead = [](Component* c) { return !c->IsAlive(); };
  std::erase_if(pending_, dead);
  std::erase_if(startCandidates_, dead);
}

// For a path such as Menu/Panel/Close, each living root named Menu is asked for Panel/Close,
// moving on to the next of that name when one has no match. A path without a slash gives the first
// living root of that name, active or not.
GameObject* World::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (!root->IsAlive() || root->name_ != head) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Depth first, parents before children and siblings in list order; the reversed pushes make the
// first one come off the stack first. An inactive object hides its whole branch from the search.
std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
    stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->IsAlive() || !o->activeInHierarchy_) continue;
    if (o->tag_ == tag) out.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  return out;
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
  // Registering a name again replaces its builder.
  scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
  return scenes_.find(name) != scenes_.end();
}

// Checks the name now, so a wrong one throws at the caller, but leaves the switch to the end of a
// step. The last of several calls before that wins.
void World::LoadScene(std::string_view name) {
  if (!HasScene(name)) throw std::invalid_argument("no scene named " + std::string(name));
  pendingScene_ = std::string(name);
}

// The systems are told first, while the scene still exists. The trees are then marked, retired and
// freed, and only after that are timers, figures and lists emptied, since handlers run until then
// and may add to them.
void World::Unload() {
  NoteStructureChange();
  for (auto& system : systems_)
    system->SceneUnloading();
  // Destroy only marks and queues, so the list keeps its shape during the walk; the trees leave it
  // in ProcessDestroyQueue.
  for (auto& root : roots_)
    Destroy(*root);
  for (auto& t : templates_)
    Destroy(*t);
  ProcessDestroyQueue();
  scheduler_.Clear();
  delayedDestroys_.clear();
  liveFigures_.Clear();
  for (auto* list : {&components_, &componentsTail_, &pending_, &startCandidates_, &fixedUpdaters_,
                     &updaters_, &lateUpdaters_})
    list->clear();
}

// Puts the former value back even when build throws. A nested call therefore leaves the flag set
// until the outermost one ends.
void World::BuildAsleep(const std::function<void()>& build) {
  const bool before = std::exchange(building_, true);
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{building_, before};
  build();
}

void World::LoadSceneNow(std::string_view name) {
  const auto it = scenes_.find(name);
  if (it == scenes_.end()) throw std::invalid_argument("no scene named " + std::string(name));
  // A copy, because registering the same name again during the unload or the build would replace
  // the stored function while it is in use.
  const SceneBuilder builder = it->second;
  Unload();
  sceneName_ = std::string(name);
  building_ = true;
  builder(*this);
  building_ = false;
  for (auto& system : systems_)
    system->SceneBuilt();
  // Everything of the scene exists now: wake it, parents before children, in creation order.
  std::vector<GameObject*> order;
  // The order is settled before anything wakes, because waking may create objects and change the
  // lists being walked. Inactive branches are left asleep.
  std::vector<GameObject*> stack;
  for (auto r = roots_.rbegin(); r != roots_.rend(); ++r)
    stack.push_back(r->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->IsAlive() || !o->activeInHierarchy_) continue;
    order.push_back(o);
    for (auto k = o->children_.rbegin(); k != o->children_.rend(); ++k)
      stack.push_back(k->get());
  }
  for (GameObject* o : order) {
    // Copied, because a component that wakes may add others to the object and so move the list's
    // storage.
    std::vector<Component*> comps;
    for (auto& c : o->components_)
      comps.push_back(c.get());
    for (Component* c : comps) {
      // Tested for each component, since one woken earlier may have switched the object off.
      if (o->activeInHierarchy_) o->EnableComponent(*c);
    }
  }
}

// The app may go to the background or quit before the first frame (a window closed at once): the
// start-ups that frame would have run come first, so no handler meets a component that woke but
// never started.
void World::ApplicationPause(bool paused) {
  RunPendingStarts();
  for (auto& system : systems_)
    system->ApplicationPause(paused);
  MergePending();
  // Walks a copy, as a handler may cause the list to change. Hidden and disabled components are
  // told too, provided they have started.
  for (Component* c : std::vector<Component*>(AllComponents())) {
    if (c->IsAlive() && c->started_) {
      GuardCallback(*c, "OnApplicationPause", [=] { c->OnApplicationPause(paused); });
    }
  }
}

// Tells the components but not the systems, and unloads nothing; the destructor does that.
void World::ApplicationQuit() {
  RunPendingStarts();
  MergePending();
  for (Component* c : std::vector<Component*>(AllComponents())) {
    if (c->IsAlive() && c->started_)
      GuardCallback(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  }
}

}  // namespace engine
