/*
 * Checks that animation states change on their parameters, that clips pose the parts they name and
 * call their events on time, and that broken content is refused with a precise message. The
 * fixture serves small JSON files from temporary content to a world with one knight, and a
 * listener notes each event with the game time. Most tests set parameters, run whole frames and
 * then read the state, the pose or the event list. The looping test instead advances the animator
 * directly, and the last two tests need no world at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SpriteRenderer.h"
#include "tests/engine/render/MediaFixture.h"

namespace {

// Frame length in seconds. Events are stamped with the time of the frame that reaches them, so
// this also sets how late a test lets them be.
constexpr double kFrame = 1.0 / 60.0;

// "hit" can be reached from any state but has no transition out, so a test leaves it only through
// Play. "attack" runs at speed 2 and leaves at exit time 1, the end of its clip. Only "idle" and
// "walk" react to the attack trigger, which the waiting-trigger test relies on.
const char* kController = R"({
  "parameters": [
    {"name": "walk", "type": "float"},
    {"name": "attack", "type": "trigger"},
    {"name": "hurt", "type": "bool"}
  ],
  "defaultState": "idle",
  "states": [
    {"name": "idle", "clip": "anim/idle.json"},
    {"name": "walk", "clip": "anim/walk.json"},
    {"name": "attack", "clip": "anim/attack.json", "speed": 2},
    {"name": "hit", "clip": "anim/idle.json"}
  ],
  "transitions": [
    {"from": "idle", "to": "walk", "conditions": [{"parameter": "walk", "mode": "greater", "value": 0.1}]},
    {"from": "walk", "to": "idle", "conditions": [{"parameter": "walk", "mode": "less", "value": 0.1}]},
    {"from": "idle", "to": "attack", "conditions": [{"parameter": "attack", "mode": "if"}]},
    {"from": "walk", "to": "attack", "conditions": [{"parameter": "attack", "mode": "if"}]},
    {"from": "attack", "to": "idle", "exitTime": 1},
    {"from": "AnyState", "to": "hit", "conditions": [{"parameter": "hurt", "mode": "if"}]}
  ]
})";

// A looping walk of one second with steps at 0.25 and 0.75, and the arm swung on a child part.
const char* kWalk = R"({
  "length": 1, "loop": true,
  "curves": [
    {"path": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 40}, {"time": 1, "value": 0}]},
    {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [0, 0.2]}, {"time": 1, "value": [0, 0]}]},
    {"path": "Body/Arm", "property": "sprite", "keys": [{"time": 0, "value": "pictures/arm.svg"}, {"time": 0.5, "value": "pictures/arm2.svg"}]},
    {"path": "Missing/Part", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}
  ],
  "events": [{"time": 0.25, "name": "Step"}, {"time": 0.75, "name": "Step"}]
})";

// Its event at time 0 also reaches the listener, so tests that compare a whole event list must
// leave it out. The "hit" state uses this clip too.
const char* kIdle = R"({"length": 1, "curves": [], "events": [{"time": 0, "name": "IdleStart"}]})";

// Half a second of clip time (a quarter at the state's speed of 2); events at the swing's
// points and at its very end.
const char* kAttack = R"({
  "length": 0.5, "loop": false,
  "events": [{"time": 0, "name": "AttackStart"}, {"time": 0.2, "name": "HitCheckOn"},
             {"time": 0.3, "name": "HitCheckOff"}, {"time": 0.5, "name": "AttackEnd"}]
})";

// Builds Knight/Body/Arm, the hierarchy that the curve paths "Body" and "Body/Arm" are looked up
// in, starting below the object with the animator. "Missing/Part" in the walk has no counterpart
// on purpose: such a curve must not disturb the others.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest()
      : content_({{"anim/knight.json", kController},
                  {"anim/walk.json", kWalk},
                  {"anim/idle.json", kIdle},
                  {"anim/attack.json", kAttack}}) {
    // Comes before SetController, which names its file by a path inside this content.
    world_.SetContent(content_.Source());
    knight_ = &world_.CreateObject("Knight");
    engine::GameObject& body = world_.CreateObject("Body", knight_);
    arm_ = &world_.CreateObject("Arm", &body);
    arm_->AddComponent<engine::SpriteRenderer>();
    animator_ = &knight_->AddComponent<engine::Animator>();
    animator_->SetController("anim/knight.json");
    auto& listener = knight_->AddComponent<Listener>();
    listener.log = &events_;
  }

  // Records every event it hears with the game time it was heard at.
  class Listener final : public engine::Behaviour<Listener> {
   public:
    // Points to the fixture's list and is set right after the component is added; it must be set
    // before the first event arrives, as the callbacks use it unchecked.
    std::vector<std::pair<std::string, double>>* log = nullptr;
    void Awake() override {
      // Only the names listed here are recorded, so a new clip event stays unseen until it is
      // added. The callbacks may keep the pointer to the name because string literals live as long
      // as the program.
      for (const char* name :
           {"Step", "IdleStart", "AttackStart", "HitCheckOn", "HitCheckOff", "AttackEnd"})
        RegisterEvent(name, [this, name] { log->emplace_back(name, Time().Now()); });
    }
  };

  void Run(double seconds) {
    // Rounded, not cut off: 0.25 s divided by the frame length may come out just under 15, and
    // truncation would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i)
      world_.Frame(kFrame);
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events_)
      n += e.first == name;
    return n;
  }

  media_test::TempContent content_;
  engine::World world_;
  // These pointers do not own anything; the objects belong to the world and are valid as long as
  // it keeps them.
  engine::GameObject* knight_ = nullptr;
  engine::GameObject* arm_ = nullptr;
  engine::Animator* animator_ = nullptr;
  std::vector<std::pair<std::string, double>> events_;
};

TEST_F(AnimatorTest, EventsFireOncePerKeyFrameAtTheirTimeAtAnySpeedAndAcrossLoops) {
  for (const float speed : {1.0f, 3.0f, 0.5f}) {
    // The list must start empty for each speed, because the index of an event is used below to
    // work out which key it belongs to.
    events_.clear();
    animator_->SetSpeed(speed);
    animator_->SetFloat("walk", 1.0f);  // keeps the walk from going back to idle
    animator_->Play("walk");
    const double start = world_.time().Now();
    Run(4.0);
    // Each loop of 1 / speed seconds has two steps; the clip's keys are at 0.25 and 0.75.
    const double loops = 4.0 * speed;
    // Four seconds give 4, 12 and 2 loops at speeds 1, 3 and 0.5, hence 8, 24 and 4 steps. The
    // added half makes the floor round to the nearest count.
    EXPECT_EQ(Count("Step"), static_cast<int>(std::floor(loops * 2.0 + 0.5))) << speed;
    for (std::size_t i = 0; i < events_.size(); ++i) {
      // At speed 3 a frame covers 0.05 of clip time, so the second step, with its key at 0.75,
      // must be heard between 0.75 and 0.80: never early, and at most one frame late.
      const double clipTime = (events_[i].second - start) * speed;  // at the end of the frame
      const double key = 0.25 + 0.5 * static_cast<double>(i);
      EXPECT_GE(clipTime + 1e-6, key) << "speed " << speed << " step " << i;
      EXPECT_LT(clipTime, key + kFrame * speed + 1e-6) << "speed " << speed << " step " << i;
    }
  }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByOneTransitionAndTheSwingCallsItsEventsInOrder) {
  animator_->SetTrigger("attack");
  Run(kFrame);
  EXPECT_EQ(animator_->CurrentStateName(), "attack");
  EXPECT_FALSE(animator_->GetBool("attack")) << "the transition used the trigger up";
  // The swing takes 0.5 / 2 = 0.25 s, so one second is ample for it to end and return to idle.
  // "AttackEnd" lies exactly on the clip's end and must still be called before the state is left.
  Run(1.0);
  EXPECT_EQ(animator_->CurrentStateName(), "idle") << "back at the clip's end";
  std::vector<std::string> swing;
  for (const auto& e : events_)
    if (e.first != "IdleStart") swing.push_back(e.first);
  EXPECT_EQ(swing,
            (std::vector<std::string>{"AttackStart", "HitCheckOn", "HitCheckOff", "AttackEnd"}));
  // A trigger set while no transition can use it waits for one.
  animator_->Play("hit");
  // "hit" has no transition on this trigger, so it must stay set through half a second of frames
  // until it is reset by hand.
  animator_->SetTrigger("attack");
  Run(0.5);
  EXPECT_EQ(animator_->CurrentStateName(), "hit");
  EXPECT_TRUE(animator_->GetBool("attack"));
  animator_->ResetTrigger("attack");
  EXPECT_FALSE(animator_->GetBool("attack"));
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndAnyStateWins) {
  animator_->SetFloat("walk", 0.65f);
  Run(kFrame);
  EXPECT_EQ(animator_->CurrentStateName(), "walk");
  // The condition to return from "walk" to "idle" is not met here, so only the any-state
  // transition can move the animator.
  animator_->SetBool("hurt", true);
  Run(kFrame);
  EXPECT_EQ(animator_->CurrentStateName(), "hit");
  Run(0.5);
  EXPECT_EQ(animator_->CurrentStateName(), "hit") << "no any-state re-entry into itself";
  // Both must be cleared before playing "idle": with "hurt" still set the next frame would go back
  // to "hit", and with a walk above 0.1 it would go on to "walk".
  animator_->SetBool("hurt", false);
  animator_->SetFloat("walk", 0.0f);
  animator_->SetFloat("nothing", 3.0f);  // unknown names change nothing
  EXPECT_EQ(animator_->GetFloat("nothing"), 0.0f);
  animator_->Play("idle");
  Run(kFrame);
  EXPECT_EQ(animator_->CurrentStateName(), "idle");
  // An unknown state name is ignored and leaves the current state as it was.
  animator_->Play("no such state");
  EXPECT_EQ(animator_->CurrentStateName(), "idle");
}

TEST_F(AnimatorTest, ClipsMoveThePartsTheyName) {
  // Keeps the walk playing; below 0.1 the controller would go back to idle and the pose would no
  // longer be the walk's.
  animator_->SetFloat("walk", 1.0f);
  animator_->Play("walk", 0.0f);
  Run(0.25);
  // At 0.25 the time is halfway between the keys at 0 and 0.5, so the arm is halfway from 0 to 40
  // degrees and the body halfway up to 0.2.
  EXPECT_NEAR(arm_->transform().LocalRotation(), 20.0f, 0.01f);
  EXPECT_NEAR(arm_->parent()->transform().LocalPosition().y, 0.1f, 0.001f);
  // Sprites are not blended: the first picture holds until the key at 0.5.
  EXPECT_EQ(arm_->GetComponent<engine::SpriteRenderer>()->sprite, "pictures/arm.svg");
  // Now at 0.75, halfway back from 40 to 0. The angle is the same as before, so the second picture
  // and the normalized time are what show that the clip has moved on.
  Run(0.5);
  EXPECT_NEAR(arm_->transform().LocalRotation(), 20.0f, 0.01f);
  EXPECT_EQ(arm_->GetComponent<engine::SpriteRenderer>()->sprite, "pictures/arm2.svg");
  EXPECT_NEAR(animator_->NormalizedTime(), 0.75f, 0.001f);
}

// A looping clip finds its time in the round without fmod: over many rounds, at a length that
// is no short binary fraction and after a jump back, the pose must be the curve's at exactly
// fmod(time, length).
TEST_F(AnimatorTest, ALoopingClipPosesAtTheRemainderOfItsTimeRoundAfterRound) {
  // The looping flag is not set here, so the test relies on a newly made clip looping by default.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->length = 0.6f;
  engine::AnimationCurve swing;
  swing.path = "Body/Arm";
  swing.property = engine::CurveProperty::kRotation;
  for (const auto& [time, value] :
       std::vector<std::pair<float, float>>{{0.0f, -30.0f}, {0.3f, 30.0f}, {0.6f, -30.0f}}) {
    engine::Keyframe key;
    key.time = time;
    key.value = {value, 0.0f, 0.0f, 0.0f};
    swing.keys.push_back(key);
  }
  clip->curves.push_back(swing);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states.push_back({"swing", clip, 1.0f});
  animator_->SetController(controller);
  double time = 0.0;
  // The 2501 steps up to the jump add up to about 39 seconds, some 65 rounds of 0.6, so an error
  // that grows with each round would have time to show. Two step lengths keep the times from
  // falling on the same points in every round.
  for (int i = 0; i < 5000; ++i) {
    const float step = i % 3 == 0 ? 0.0137f : 1.0f / 60.0f;
    // Advanced directly and not through world frames, so the animator gets exactly the steps that
    // the reference time adds up.
    animator_->Advance(step);
    time += static_cast<double>(step);
    const double length = clip->length;
    const float expected = swing.Evaluate(static_cast<float>(std::fmod(time, length)))[0];
    // Compared without tolerance, since the pose must be exactly the curve's. The assertion stops
    // at the first wrong step instead of reporting thousands after it.
    ASSERT_EQ(arm_->transform().LocalRotation(), expected) << i;
    if (i == 2500) {
      // The start is given as a fraction of the clip: 0.5 means 0.3 s here, and the reference time
      // has to be set to the same point.
      animator_->Play("swing", 0.5f);
      time = 0.5f * clip->length;
    }
  }
}

TEST_F(AnimatorTest, AnInstantiatedCopyAnimatesItsOwnParts) {
  engine::GameObject& copy = world_.Instantiate(*knight_);
  copy.SetActive(true);
  // With the original switched off, a turn of its arm could only come from the copy's animator
  // writing to the wrong parts.
  knight_->SetActive(false);
  auto* animator = copy.GetComponent<engine::Animator>();
  animator->SetFloat("walk", 1.0f);
  animator->Play("walk");
  Run(0.25);
  EXPECT_NEAR(copy.Find("Body/Arm")->transform().LocalRotation(), 20.0f, 0.01f);
  EXPECT_EQ(arm_->transform().LocalRotation(), 0.0f);
}

TEST(AnimatorContent, BrokenFilesAreRefusedWithFileEntryAndProblem) {
  struct Case {
    const char* controller;
    const char* clip;
    const char* message;
  };
  // The least a clip needs: a length, with curves and events left out. It keeps the clip from
  // being the cause where the controller is the broken one.
  const char* goodClip = R"({"length": 1})";
  // Each row breaks one thing, so the message can only come from that fault. The expected text is
  // a part of the whole message; most rows include the file and the entry, as that is what leads
  // an author to the mistake.
  const Case cases[] = {
      {"{", goodClip, "anim/c.json: not valid JSON"},
      {R"({"states": []})", goodClip, "anim/c.json: needs at least one state"},
      {R"({"states": [{"name": "a", "clip": "anim/none.json"}]})", goodClip,
       "anim/c.json: state 0: clip \"anim/none.json\" not found"},
      {R"({"states": [{"name": "a", "clip": "anim/x.json"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
       goodClip, "anim/c.json: transition 0: \"to\" names no state: \"b\""},
      {R"({"parameters": [{"name": "p", "type": "float"}], "states": [{"name": "a", "clip": "anim/x.json"}], "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "p", "mode": "if"}]}]})",
       goodClip, "anim/c.json: transition 0 condition 0: mode \"if\" does not suit"},
      {R"({"states": [{"name": "a", "clip": "anim/x.json"}], "transitions": [{"from": "AnyState", "to": "a"}]})",
       goodClip, "transition 0: needs conditions or an \"exitTime\""},
      {R"({"states": [{"name": "a", "clip": "anim/x.json", "sped": 2}]})", goodClip,
       "anim/c.json: state 0: unknown member \"sped\""},
      {R"({"states": [{"name": "a", "clip": "anim/x.json"}]})", R"({"length": 0})",
       "anim/x.json: \"length\" must be above 0"},
      {R"({"states": [{"name": "a", "clip": "anim/x.json"}]})",
       R"({"length": 1, "curves": [{"path": "A", "property": "spin", "keys": []}]})",
       "anim/x.json: curve 0: unknown property \"spin\""},
      {R"({"states": [{"name": "a", "clip": "anim/x.json"}]})",
       R"({"length": 1, "curves": [{"property": "position", "keys": [{"time": 2, "value": [0, 0]}]}]})",
       "anim/x.json: curve 0 key 0: time 2"},
      {R"({"states": [{"name": "a", "clip": "anim/x.json"}]})",
       R"({"length": 1, "curves": [{"property": "color", "keys": [{"time": 0, "value": [1, 1]}]}]})",
       "\"value\" must be a list of 4 numbers"},
      {R"({"states": [{"name": "a", "clip": "anim/x.json"}]})",
       R"({"length": 1, "events": [{"time": 0.5, "name": "B"}, {"time": 0.2, "name": "A"}]})",
       "anim/x.json: event 1: events must be in time order"},
  };
  for (const Case& c : cases) {
    media_test::TempContent content({{"anim/c.json", c.controller}, {"anim/x.json", c.clip}});
    try {
      // Loading the controller loads its clips as well, which is why a broken clip is reported
      // from this call under the clip's own path.
      engine::LoadAnimatorController(content.Source(), "anim/c.json");
      // Reached only when nothing was thrown. It records a failure without stopping, so the
      // remaining rows are still tried.
      ADD_FAILURE() << "accepted: " << c.controller << " with " << c.clip;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << "\n  wanted: " << c.message;
    }
  }
}

// A curve read with the key of its last reading as a hint gives what it gives without one,
// forwards, backwards, across a loop, before the first key, after the last and at keys that
// share a time.
TEST(AnimationCurve, AHintedReadingIsTheReadingWithoutAHint) {
  engine::AnimationCurve curve;
  // Two keys share the time 0.5, where the value jumps from -2 to 4; a search that starts from a
  // hint could easily stop at the other one of the pair.
  for (const auto& [time, value] : std::vector<std::pair<float, float>>{
           {0.0f, 1.0f}, {0.25f, 3.0f}, {0.5f, -2.0f}, {0.5f, 4.0f}, {1.0f, 0.0f}}) {
    engine::Keyframe key;
    key.time = time;
    key.value = {value, 2.0f * value, 0.0f, 1.0f};
    // A different name per key, so a reading from the wrong key cannot pass unnoticed.
    key.sprite = "s" + std::to_string(value);
    curve.keys.push_back(key);
  }
  std::size_t hint = 0;
  // The order is the point, as each reading starts from the hint of the one before: 1.5 to 0.6
  // steps back as a loop does, 0.9 to 0.26 passes backwards over the shared time, and 2.0 to -1.0
  // crosses the whole curve.
  const float times[] = {-0.1f, 0.0f, 0.1f, 0.25f, 0.3f, 0.49f, 0.5f,  0.7f, 1.0f,
                         1.5f,  0.6f, 0.2f, 0.5f,  0.0f, 0.9f,  0.26f, 2.0f, -1.0f};
  for (const float t : times) {
    EXPECT_EQ(curve.Evaluate(t, hint), curve.Evaluate(t)) << t;
    // A copy, so that what SpriteAt does with its hint cannot change the one the next Evaluate
    // starts from.
    std::size_t spriteHint = hint;
    EXPECT_EQ(curve.SpriteAt(t, spriteHint), curve.SpriteAt(t)) << t;
  }
}

}  // namespace
