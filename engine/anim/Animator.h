#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// Plays an animator controller on its object: each Update advances the current state's clip by
// the frame's game time times the playback speed, calls the handlers of the clip's events
// whose key times were passed (GameObject::SendEvent), takes at most one transition, and sets
// the keyed properties of the parts. It runs in headless runs too; only drawing is skipped.
class Animator final : public Behaviour<Animator> {
 public:
  // Reads the controller from the content at once, so a broken file stops start-up; throws
  // std::runtime_error naming the file, the entry and the problem.
  void SetController(const std::string& contentPath);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters by name; an unknown name is ignored (and reads as 0 or false).
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // A trigger stays set until a transition that tests it fires, or until reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Switches to the state at once, at a normalized time of its clip; an unknown state is
  // reported in the log and changes nothing.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  // Playback speed of every state (the state's own speed multiplies it); 0 stops the clock.
  float speed = 1.0f;
  void SetSpeed(float s) { speed = s; }

  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  // Time in the current state over its clip's length: passes 1 as a looping clip goes round.
  float NormalizedTime() const;

  // Advances by `seconds` of game time; Update calls it with the frame's duration.
  void Advance(float seconds);
  void Update() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void Enter(int state, float normalizedTime);
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool TryTransitions();
  // Calls the events of the current clip with key times in [from, to); false when a handler
  // changed the state or removed the object, which ends this advance.
  bool FireEvents(double from, double to);
  void ApplyPose();
  int Parameter(std::string_view name, ParameterType type) const;
  double TimeInRound(float length);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // one per parameter; bools and triggers as 0 or 1
  int state_ = -1;
  double time_ = 0.0;          // seconds into the current state, in clip time
  std::uint64_t entries_ = 0;  // grows on every state entry, so handlers that play are noticed
  std::vector<Handle<GameObject>> parts_;  // one per curve of the current clip
  std::vector<std::size_t> keyHints_;      // per curve, the key its last value came from
  bool partsBound_ = false;
  // The round of a looping clip that time_ was last found in (see TimeInRound).
  bool roundKnown_ = false;
  float roundLength_ = 0.0f;
  double roundStart_ = 0.0;
};

}  // namespace engine
