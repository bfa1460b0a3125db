#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class ContentSource;

enum class ParameterType { kFloat, kInt, kBool, kTrigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::kFloat;
  float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

enum class ConditionMode {
  kIf,        // bool or trigger set
  kIfNot,     // bool clear
  kGreater,   // float or int above the threshold
  kLess,      // float or int below the threshold
  kEquals,    // int equal
  kNotEqual,  // int different
};

struct TransitionCondition {
  int parameter = 0;  // index into the parameters
  ConditionMode mode = ConditionMode::kIf;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // a state index, or any state
  int to = 0;
  std::vector<TransitionCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalized time of the source state from which it may fire
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
};

// A state machine of clips, read from the content: parameters, states, transitions on
// parameter conditions or at a clip's end, and an any-state entry.
struct AnimatorController {
  std::string path;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in file order, which is their priority
  int defaultState = 0;

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
};

// Reading clips and controllers. Errors throw std::runtime_error naming the file, the entry
// and the problem. Clips named by a controller are read through `content`, each file once.
std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string_view json,
                                                        const std::string& path);
std::shared_ptr<const AnimationClip> LoadAnimationClip(const ContentSource& content,
                                                       const std::string& path);
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view json,
                                                                  const std::string& path,
                                                                  const ContentSource& content);
std::shared_ptr<const AnimatorController> LoadAnimatorController(const ContentSource& content,
                                                                 const std::string& path);

}  // namespace engine
