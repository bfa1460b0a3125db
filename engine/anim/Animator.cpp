/*
 * Runs a state machine of clips on one object. Advance moves the clock of the current state, fires
 * the events it passed, tries one transition and then writes the pose, so a state entered on the
 * way is posed in the same call. Event handlers may call back into Play; the entry counter, raised
 * by Enter, tells the event loop that its state has been left. Parameter values are kept as floats
 * in the controller's order and are read by the transition tests. Parts are looked up when a pose
 * first needs them and kept until the clip changes or references are remapped.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// A clip going round faster than this many times in one advance is not worth every event.
constexpr int kMaxLoopsPerAdvance = 64;

}  // namespace

// The file is loaded before anything is assigned, so a load that throws leaves the present
// controller in place.
void Animator::SetController(const std::string& contentPath) {
  SetController(LoadAnimatorController(world().content(), contentPath));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  // Clearing the state first keeps Enter from using an index of the old controller on the new one,
  // and makes it bind the parts afresh.
  state_ = -1;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    const bool flag = p.type == ParameterType::kBool || p.type == ParameterType::kTrigger;
    // Flags are stored as exactly 0 or 1: a default of 5 on a bool becomes 1.
    values_.push_back(flag ? (p.defaultValue != 0.0f ? 1.0f : 0.0f) : p.defaultValue);
  }
  Enter(controller_->defaultState, 0.0f);
}

// Gives the index into values_, or -1 without a controller, for an unknown name or for a parameter
// of another type. SetFloat on an int parameter therefore does nothing.
int Animator::Parameter(std::string_view name, ParameterType type) const {
  if (!controller_) return -1;
  const int i = controller_->FindParameter(name);
  if (i < 0 || controller_->parameters[static_cast<std::size_t>(i)].type != type) return -1;
  return i;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (const int i = Parameter(name, ParameterType::kFloat); i >= 0) values_[i] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (const int i = Parameter(name, ParameterType::kInt); i >= 0)
    values_[i] = static_cast<float>(value);
}
void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = Parameter(name, ParameterType::kBool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  if (const int i = Parameter(name, ParameterType::kTrigger); i >= 0) values_[i] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
  if (const int i = Parameter(name, ParameterType::kTrigger); i >= 0) values_[i] = 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, ParameterType::kFloat);
  return i >= 0 ? values_[i] : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, ParameterType::kInt);
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, ParameterType::kBool);
  // A trigger can be read as a bool here, although SetBool does not set one.
  if (i < 0) i = Parameter(name, ParameterType::kTrigger);
  return i >= 0 && values_[i] != 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) return;
  const int state = controller_->FindState(stateName);
  if (state < 0) {
    world().log().Write("animator " + controller_->path + " on " + gameObject().Path() +
                        ": no state \"" + std::string(stateName) + "\"");
    return;
  }
  Enter(state, normalizedTime);
}

const std::string& Animator::CurrentStateName() const {
  static const std::string kNone;
  if (!controller_ || state_ < 0) return kNone;
  return controller_->states[static_cast<std::size_t>(state_)].name;
}

float Animator::NormalizedTime() const {
  if (!controller_ || state_ < 0) return 0.0f;
  const float length = controller_->states[static_cast<std::size_t>(state_)].clip->length;
  return static_cast<float>(time_ / length);
}

// Needs a controller and a valid state index. A start of 0.5 in a clip of 2 seconds sets time_ to
// 1, and a negative start counts as 0. Entering the current state again restarts it and still
// raises entries_, while the bound parts are kept because the clip is the same.
void Animator::Enter(int state, float normalizedTime) {
  const bool sameClip =
      state_ >= 0 && controller_->states[static_cast<std::size_t>(state_)].clip ==
                         controller_->states[static_cast<std::size_t>(state)].clip;
  state_ = state;
  time_ = std::max(0.0f, normalizedTime) *
          controller_->states[static_cast<std::size_t>(state)].clip->length;
  ++entries_;
  if (!sameClip) partsBound_ = false;
}

void Animator::Update() {
  Advance(Time().DeltaTime());
}

void Animator::Advance(float seconds) {
  if (!controller_ || state_ < 0) return;
  const AnimatorState& state = controller_->states[static_cast<std::size_t>(state_)];
  // Negative time and negative playback speed count as 0. A frame of 0.1 s at speed 2 in a state
  // of speed 0.5 moves the clip by 0.1 s.
  const double step =
      static_cast<double>(std::max(0.0f, seconds)) * std::max(0.0f, speed) * state.speed;
  const double from = time_;
  double to = from + step;
  const double length = state.clip->length;
  if (!state.clip->loop) to = std::min(to, length);
  // Stored before the events fire: handlers then read the new time, and a time set by Play inside
  // a handler is not overwritten. With a step of 0 no events fire but transitions are still tried,
  // so a trigger works while the clock stands still.
  time_ = to;
  // A handler that played another state has chosen the next pose itself.
  if (step <= 0.0 || FireEvents(from, to)) TryTransitions();
  if (IsAlive() && controller_ && state_ >= 0) ApplyPose();
}

bool Animator::FireEvents(double from, double to) {
  const AnimationClip& clip = *controller_->states[static_cast<std::size_t>(state_)].clip;
  if (clip.events.empty()) return true;
  // Compared after each handler to notice a state entry, even into the same state. After one, or
  // once the object is dead or hidden, the remaining events are dropped.
  const std::uint64_t entries = entries_;
  auto fire = [&](const AnimationEvent& e) {
    gameObject().SendEvent(e.name, e.argument);
    return IsAlive() && entries_ == entries && gameObject().activeInHierarchy();
  };
  const double length = clip.length;
  if (!clip.loop) {
    // The range leaves out its end and the clock stops at the length, so a key at the end needs
    // its own test. With length 1, going from 0.9 to 1 fires a key at 1; the next advance starts
    // from 1 and does not repeat it.
    const bool reachedEnd = to >= length && from < length;
    for (const AnimationEvent& e : clip.events) {
      const bool inside = e.time >= from && e.time < to;
      const bool atEnd = reachedEnd && e.time >= length;
      if ((inside || atEnd) && !fire(e)) return false;
    }
    return true;
  }
  // Key times are compared on the unwrapped clock. With length 1, going from 0.9 to 1.2 covers
  // rounds 0 and 1: a key at 0.95 fires in the first and a key at 0.1, now at 1.1, in the second.
  // Rounds beyond the cap pass without events.
  const long first = static_cast<long>(std::floor(from / length));
  const long last =
      std::min(static_cast<long>(std::floor(to / length)), first + kMaxLoopsPerAdvance);
  for (long loop = first; loop <= last; ++loop) {
    const double base = static_cast<double>(loop) * length;
    for (const AnimationEvent& e : clip.events) {
      const double at = base + e.time;
      // A key at the very end of a loop is the start of the next one.
      if (e.time >= length) continue;
      if (at >= from && at < to && !fire(e)) return false;
    }
  }
  return true;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // The small allowance absorbs rounding in the summed time. The time is not wrapped, so an exit
  // time of 1.5 on a looping clip is reached halfway through its second round.
  if (t.hasExitTime && NormalizedTime() + 1e-5f < t.exitTime) return false;
  for (const TransitionCondition& c : t.conditions) {
    const float v = values_[static_cast<std::size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::kIf:
        ok = v != 0.0f;
        break;
      case ConditionMode::kIfNot:
        ok = v == 0.0f;
        break;
      case ConditionMode::kGreater:
        ok = v > c.threshold;
        break;
      case ConditionMode::kLess:
        ok = v < c.threshold;
        break;
      // Exact comparison works for ints because a float holds them without loss up to 2^24 in
      // size.
      case ConditionMode::kEquals:
        ok = v == c.threshold;
        break;
      case ConditionMode::kNotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  // Any-state transitions come first, then those of the current state, each in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller_->transitions) {
      const bool any = t.from == AnimatorTransition::kAnyState;
      // Any-state entries drop out of the second pass by themselves: their from is -1, while
      // state_ is 0 or more here.
      if (pass == 0 ? !any : t.from != state_) continue;
      if (any && t.to == state_ && !t.canTransitionToSelf) continue;
      if (!ConditionsHold(t)) continue;
      // Only the triggers tested by the transition taken are used up; others stay set for a later
      // advance.
      for (const TransitionCondition& c : t.conditions) {
        if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
            ParameterType::kTrigger)
          values_[static_cast<std::size_t>(c.parameter)] = 0.0f;
      }
      Enter(t.to, 0.0f);
      return true;
    }
  }
  return false;
}

void Animator::ApplyPose() {
  const AnimationClip& clip = *controller_->states[static_cast<std::size_t>(state_)].clip;
  // Parts, hints and curves share one index, so both lists are rebuilt together. A part added
  // below the object later is not found until the next binding.
  if (!partsBound_) {
    parts_.clear();
    for (const AnimationCurve& curve : clip.curves) {
      parts_.emplace_back(curve.path.empty() ? &gameObject() : gameObject().Find(curve.path));
    }
    keyHints_.assign(clip.curves.size(), 0);
    partsBound_ = true;
  }
  const float t = static_cast<float>(clip.loop ? TimeInRound(clip.length) : time_);
  // Setting a pose calls nothing back: the lists stay as they are meanwhile.
  const std::size_t count = clip.curves.size();
  const AnimationCurve* curves = clip.curves.data();
  const Handle<GameObject>* parts = parts_.data();
  std::size_t* hints = keyHints_.data();
  for (std::size_t i = 0; i < count; ++i) {
    GameObject* part = parts[i].get();
    // A curve whose part is not there is passed over, and the others still apply.
    if (!part) continue;
    const AnimationCurve& curve = curves[i];
    Transform& tf = part->transform();
    switch (curve.property) {
      case CurveProperty::kPosition: {
        const auto v = curve.EvaluateFirst<2>(t, hints[i]);
        tf.SetLocalPosition({v[0], v[1]});
        break;
      }
      case CurveProperty::kRotation:
        tf.SetLocalRotation(curve.EvaluateFirst<1>(t, hints[i])[0]);
        break;
      case CurveProperty::kScale: {
        const auto v = curve.EvaluateFirst<2>(t, hints[i]);
        tf.SetLocalScale({v[0], v[1]});
        break;
      }
      case CurveProperty::kColor:
        if (auto* sprite = part->GetComponent<SpriteRenderer>()) {
          const auto v = curve.EvaluateFirst<4>(t, hints[i]);
          sprite->color = {v[0], v[1], v[2], v[3]};
        }
        break;
      case CurveProperty::kSprite:
        if (auto* sprite = part->GetComponent<SpriteRenderer>())
          sprite->sprite = curve.SpriteAt(t, hints[i]);
        break;
    }
  }
}

// fmod(time_, length), which a looping clip needs every frame: worked out again only when the
// clip goes round, and otherwise time_ less the start of the round. Once the start, a whole
// number of lengths, is held exactly (TwoSum's error term is zero), that difference is exactly
// the remainder while it stays below the length: fmod's result is always a double.
double Animator::TimeInRound(float length) {
  const double span = length;
  // With length 1 and time 2.25, fmod gives 0.25 and the round starts at 2; at 2.5 the answer is
  // 2.5 - 2 without fmod. A time set back before the start, or another length, makes the round be
  // found again.
  if (roundKnown_ && roundLength_ == length && time_ >= roundStart_ && time_ - roundStart_ < span)
    return time_ - roundStart_;
  const double remainder = std::fmod(time_, span);
  const double start = time_ - remainder;
  const double back = start - time_;
  const double error = (time_ - (start - back)) + (-remainder - back);
  // When the start is not exact the remainder is still right, but the round is not reused and the
  // next call runs fmod again.
  roundKnown_ = error == 0.0 && remainder >= 0.0;
  roundStart_ = start;
  roundLength_ = length;
  return remainder;
}

void Animator::RemapReferences(const ReferenceMap&) {
  // The copy finds its own parts by path.
  parts_.clear();
  partsBound_ = false;
}

}  // namespace engine
