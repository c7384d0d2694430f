/*
 * Drives one animator through a small four-state machine and checks state changes, parameter
 * handling, clip posing, clip events and controller swaps. The fixture builds the machine in code,
 * attaches it to a two-object hierarchy and advances the engine by hand in 0.1 s frames, so
 * expected times can be worked out on paper. Setters and Play calls only leave requests; their
 * effect on the state shows after the next engine step, which is why most checks follow a Step.
 * Warnings go to a log capture, which the misuse tests read back.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/FieldJson.h"

namespace engine {
namespace {

// Records the hooks it receives, in order, into a shared journal.
class Journal : public StateMachineBehaviour {
 public:
  // Set on the prototype before animators copy it, so a copy that carries the new text proves its
  // fields were taken over.
  std::string label = "journal";
  // Held by shared pointer, so a copied behaviour that takes over this pointer writes into the
  // same vector. A test that compares two animators must give one of them a fresh vector first.
  std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();

  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
    lines->push_back(label + " enter " + info.name);
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override {
    lines->push_back(label + " update " + info.name);
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
    lines->push_back(label + " exit " + info.name);
  }
};

// The threshold matters to comparing modes such as Greater and Equals; the If and IfNot conditions
// below leave it at 0.
AnimatorCondition Condition(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f) {
  return {mode, std::move(parameter), threshold};
}

// Machine under test: Idle goes to Jump on the Dive trigger, or to Fall when not Grounded and
// Velocity is above 2. Jump returns to Idle by exit time alone, and Count equal to 9 leads to Dead
// from any state. Fall and Dead have no clip and no transitions of their own. Many expected
// numbers below depend on these values, so changing one here shifts several tests.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    Log::SetConsoleEnabled(false);
    engine = std::make_unique<Engine>();
    idleClip = Object::Create<AnimationClip>("Idle");
    // The empty path addresses the sampled object itself, while "Hips" below addresses its child
    // by name. Idle rises from 0 to 4 over 2 s, so y is twice the time in seconds.
    idleClip->AddKey("", {0.0f, {0, 0, 0}});
    idleClip->AddKey("", {2.0f, {0, 4, 0}});
    jumpClip = Object::Create<AnimationClip>("Jump");
    // Without looping the pose holds at the last key. The 1 s length makes normalized time equal
    // to seconds, which the Play test relies on.
    jumpClip->loop = false;
    jumpClip->AddKey("Hips", {0.0f, {0, 0, 0}});
    jumpClip->AddKey("Hips", {1.0f, {0, 1, 0}, Quaternion::Euler(0, 90, 0)});

    controller = Object::Create<AnimatorController>("Diver");
    // The values after the type are the float, int and bool defaults in that order, so Count has
    // to pass a 0 float before its 3, and Grounded a float and an int before its true.
    controller->parameters = {
        {"Velocity", AnimatorControllerParameterType::Float, 0.5f},
        {"Count", AnimatorControllerParameterType::Int, 0.0f, 3},
        {"Grounded", AnimatorControllerParameterType::Bool, 0.0f, 0, true},
        {"Dive", AnimatorControllerParameterType::Trigger},
    };
    AnimatorControllerLayer base;
    base.name = "Base Layer";
    base.defaultState = "Idle";
    AnimatorState idle{"Idle", idleClip};
    idle.transitions.push_back({"Jump", {Condition(AnimatorConditionMode::If, "Dive")}});
    // Both conditions sit in one transition and must hold together; two separate transitions would
    // mean either one is enough.
    idle.transitions.push_back({"Fall", {Condition(AnimatorConditionMode::IfNot, "Grounded"),
                                         Condition(AnimatorConditionMode::Greater, "Velocity", 2.0f)}});
    AnimatorState jump{"Jump", jumpClip};
    // No conditions, only an exit time of 1.0 in normalized time: Jump leaves after one full run
    // of its clip.
    jump.transitions.push_back({"Idle", {}, true, 1.0f});
    AnimatorState fall{"Fall"};
    fall.tag = "Air";
    base.states = {idle, jump, fall};
    base.anyStateTransitions.push_back({"Dead", {Condition(AnimatorConditionMode::Equals, "Count", 9.0f)}});
    base.states.push_back(AnimatorState{"Dead"});
    controller->layers.push_back(base);

    body = GameObject::Create("Diver");
    hips = GameObject::Create("Hips");
    hips->GetTransform().SetParent(&body->GetTransform(), false);
    animator = body->AddComponent<Animator>();
    animator->SetController(controller);
  }
  ~AnimatorTest() override {
    // The engine goes down first, while console output is still off and the log capture is still
    // alive, so messages logged during teardown stay out of the test output.
    engine.reset();
    Log::SetConsoleEnabled(true);
  }
  // Runs whole engine frames rather than calling the animator directly, so script updates and
  // animator evaluation keep their real order.
  void Step(int frames = 1, double seconds = 0.1) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }
  std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }

  // Declared before the engine so that it is built first and destroyed last, and can catch
  // messages from the engine's whole life.
  LogCapture log;
  std::unique_ptr<Engine> engine;
  AnimationClip* idleClip = nullptr;
  AnimationClip* jumpClip = nullptr;
  AnimatorController* controller = nullptr;
  GameObject* body = nullptr;
  GameObject* hips = nullptr;
  Animator* animator = nullptr;
};

// Names are case sensitive: "velocity" is not "Velocity". The closing check also shows that asking
// for an absent name with HasParameter logs no warning, unlike reading or setting it.
TEST_F(AnimatorTest, TypedParametersWithAPresenceTest) {
  EXPECT_TRUE(animator->HasParameter("Velocity"));
  EXPECT_FALSE(animator->HasParameter("velocity"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0.5f);
  EXPECT_EQ(animator->GetInteger("Count"), 3);
  EXPECT_TRUE(animator->GetBool("Grounded"));
  animator->SetFloat("Velocity", 4.0f);
  animator->SetInteger("Count", 7);
  animator->SetBool("Grounded", false);
  EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 4.0f);
  EXPECT_EQ(animator->GetInteger("Count"), 7);
  EXPECT_FALSE(animator->GetBool("Grounded"));
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

// A wrong name or type gives one warning naming the parameter, with the animator as context. A
// missing integer reads as 0, and a float written to an int is refused rather than converted, so
// Count stays 3.
TEST_F(AnimatorTest, MisusedParametersAreReportedAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* line;
  };
  const Case cases[] = {
      {"set float on a missing name", [&] { animator->SetFloat("Speed", 1.0f); }, "Animator has no parameter 'Speed'"},
      {"set bool on a missing name", [&] { animator->SetBool("Swimming", true); }, "Animator has no parameter 'Swimming'"},
      {"trigger a missing name", [&] { animator->SetTrigger("Go"); }, "Animator has no parameter 'Go'"},
      {"read a missing name", [&] { EXPECT_EQ(animator->GetInteger("Lives"), 0); }, "Animator has no parameter 'Lives'"},
      {"set a float as a bool", [&] { animator->SetBool("Velocity", true); }, "Animator parameter 'Velocity' is not a bool"},
      {"set an int as a float", [&] { animator->SetFloat("Count", 2.0f); }, "Animator parameter 'Count' is not a float"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing before the call makes the count of 1 and the first entry belong to this case alone.
    log.Clear();
    c.call();
    ASSERT_EQ(log.Count(LogLevel::Warning, c.line), 1);
    EXPECT_EQ(log.Entries().front().context, animator);
  }
  EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0.5f);
  EXPECT_EQ(animator->GetInteger("Count"), 3);
}

TEST_F(AnimatorTest, PlayByNameSwitchesAtTheNextEvaluation) {
  EXPECT_EQ(State(), "Idle") << "the default state from the start";
  // Layer -1 names no particular layer; the state is found by its name. The last argument is a
  // normalized start time, so half of the 1 s clip.
  animator->Play("Jump", -1, 0.5f);
  EXPECT_EQ(State(), "Idle");
  Step();
  EXPECT_EQ(State(), "Jump");
  // Starts at 0.5 and then advances by the same 0.1 s frame that made the switch: 0.5 + 0.1 = 0.6.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
  const auto clips = animator->GetCurrentAnimatorClipInfo(0);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].clip, jumpClip);
  // The clip poses the hierarchy: 0.6 s into the jump.
  EXPECT_NEAR(hips->GetTransform().LocalPosition().y, 0.6f, 1e-4f);

  animator->Play("Fall");
  Step();
  EXPECT_EQ(State(), "Fall");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Air"));
  EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).empty()) << "a state without a clip plays none";

  log.Clear();
  animator->Play("Swim");
  // Idle exists, but the controller has only layer 0, so the layer is what gets rejected.
  animator->Play("Idle", 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator has no state 'Swim'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator has no layer 3"));
  // One more frame shows that neither rejected call left a switch pending.
  Step();
  EXPECT_EQ(State(), "Fall");
}

TEST_F(AnimatorTest, TransitionsFollowParameterConditions) {
  Step();
  animator->SetTrigger("Dive");
  Step();
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(animator->GetBool("Dive")) << "the transition consumed the trigger";
  // Nine frames after entry come to 0.9 s, short of the 1 s clip. The two that follow bring it to
  // 1.1 s, which leaves room for rounding at the exact end.
  Step(9);
  EXPECT_EQ(State(), "Jump") << "exit time not reached yet";
  Step(2);
  EXPECT_EQ(State(), "Idle") << "after one run of the clip";

  // Velocity is still 0.5, below the threshold of 2, so the Fall transition stays closed until it
  // is raised to 3.
  animator->SetBool("Grounded", false);
  Step();
  EXPECT_EQ(State(), "Idle") << "needs both conditions";
  animator->SetFloat("Velocity", 3.0f);
  Step();
  EXPECT_EQ(State(), "Fall");

  // The machine is in Fall, which has no transitions of its own, so only the any-state transition
  // can lead to Dead.
  animator->SetInteger("Count", 9);
  Step();
  EXPECT_EQ(State(), "Dead") << "from any state";
}

// The probe sets the trigger in Update and reads the state in LateUpdate of the same frame. Seeing
// Jump there means the animator ran in between; evaluated before Update or after LateUpdate, it
// would still read Idle.
TEST_F(AnimatorTest, EvaluatedBetweenUpdateAndLateUpdate) {
  struct Probe : Behaviour {
    Animator* animator = nullptr;
    std::string seenInLate;
    void Update() override { animator->SetTrigger("Dive"); }
    void LateUpdate() override { seenInLate = animator->GetCurrentAnimatorStateInfo(0).name; }
  };
  auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
  probe->animator = animator;
  Step();
  EXPECT_EQ(probe->seenInLate, "Jump");

  // The probe keeps setting the trigger during these frames, so the unchanged time comes from the
  // disabled animator and not from a lack of input.
  animator->SetEnabled(false);
  const float time = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  Step(3);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, time) << "a disabled animator stands still";
}

TEST_F(AnimatorTest, StateBehavioursRunPerAnimatorCopies) {
  Journal* prototype = controller->AddBehaviour<Journal>(0, "Jump");
  ASSERT_NE(prototype, nullptr);
  prototype->label = "jump";
  EXPECT_EQ(controller->AddBehaviour<Journal>(0, "Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AddBehaviour: no state Nowhere on layer 0"));

  GameObject* other = GameObject::Create("Other");
  auto* second = other->AddComponent<Animator>();
  second->SetController(controller);
  // The first animator was bound in the fixture, before the prototype was added, and has to rebind
  // to get its copy. The second one receives the controller afterwards and needs no rebind.
  animator->Rebind();
  Journal* mine = animator->GetBehaviour<Journal>();
  Journal* theirs = second->GetBehaviour<Journal>();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(mine->label, "jump") << "copied from the prototype";
  // Separates the two journals; otherwise lines written by the first animator could show up in the
  // second one's record.
  theirs->lines = std::make_shared<std::vector<std::string>>();

  animator->SetTrigger("Dive");
  Step(3);
  animator->Play("Fall");
  Step();
  // Three frames in Jump give one enter and two updates, since the entering frame does not update.
  // The frame that switches to Fall gives only the exit.
  EXPECT_EQ(*mine->lines, (std::vector<std::string>{"jump enter Jump", "jump update Jump", "jump update Jump",
                                                     "jump exit Jump"}));
  EXPECT_TRUE(theirs->lines->empty());
}

TEST_F(AnimatorTest, OverrideControllersReplaceClipsAndKeepTheMachine) {
  animator->SetFloat("Velocity", 1.5f);
  animator->Play("Jump");
  Step();
  auto* flip = Object::Create<AnimationClip>("Flip");
  auto* overrides = Object::Create<AnimatorOverrideController>(animator->Controller());
  overrides->SetOverride("Jump", flip);
  animator->SetController(overrides);

  EXPECT_EQ(State(), "Jump") << "same state machine: state kept";
  EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 1.5f) << "and parameters kept";
  ASSERT_EQ(animator->GetCurrentAnimatorClipInfo(0).size(), 1u);
  EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip, flip);
  // Fall and Dead have no clip and add nothing to the list; the replacement takes the place of the
  // clip it overrides.
  EXPECT_EQ(overrides->AnimationClips(), (std::vector<AnimationClip*>{idleClip, flip}));

  // An override of an override applies both.
  auto* spin = Object::Create<AnimationClip>("Spin");
  auto* outer = Object::Create<AnimatorOverrideController>(overrides);
  outer->SetOverride("Idle", spin);
  // The outer controller has no entry for Jump, so the lookup falls through to the inner one and
  // finds Flip.
  EXPECT_EQ(outer->ResolveClip(jumpClip), flip);
  EXPECT_EQ(outer->ResolveClip(idleClip), spin);

  auto* other = Object::Create<AnimatorController>("Other");
  // The new controller has neither layers nor parameters, so anything left over from the old
  // machine would show here.
  animator->SetController(other);
  EXPECT_EQ(animator->LayerCount(), 0) << "another machine starts over";
  EXPECT_FALSE(animator->HasParameter("Velocity"));
}

TEST_F(AnimatorTest, HumanoidBoneMap) {
  EXPECT_FALSE(animator->IsHuman());
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), nullptr);

  auto* avatar = Object::Create<Avatar>("Diver Avatar");
  avatar->isHuman = true;
  Transform* parent = &body->GetTransform();
  std::vector<Transform*> expected;
  // Maps each bone index to a distinct name and hangs each bone under the previous one. A search
  // of direct children alone would find just the first.
  for (int i = 0; i < kHumanBodyBoneCount; ++i) {
    const std::string name = "Bone" + std::to_string(i);
    avatar->human.push_back({static_cast<HumanBodyBones>(i), name});
    GameObject* bone = GameObject::Create(name);
    bone->GetTransform().SetParent(parent, false);
    parent = &bone->GetTransform();  // a chain, so the search goes deep
    expected.push_back(parent);
  }
  animator->SetAvatar(avatar);
  ASSERT_TRUE(animator->IsHuman());
  for (int i = 0; i < kHumanBodyBoneCount; ++i) {
    EXPECT_EQ(animator->GetBoneTransform(static_cast<HumanBodyBones>(i)), expected[static_cast<std::size_t>(i)]) << i;
  }
  // Removes the entry with the highest bone index, which the next check takes to be RightFoot. The
  // avatar is edited after SetAvatar, so the lookup has to follow the change instead of answering
  // from an older map.
  avatar->human.pop_back();
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightFoot), nullptr) << "an unmapped bone";
  avatar->isHuman = false;
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), nullptr);
}

TEST_F(AnimatorTest, ClipsInterpolateKeyframedPoses) {
  Transform& root = body->GetTransform();
  // Halfway between the two keys: y = 0.5 and 45 of the 90 degrees of yaw.
  jumpClip->SampleAnimation(root, 0.5f);
  EXPECT_NEAR(hips->GetTransform().LocalPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(hips->GetTransform().LocalRotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.1f);
  jumpClip->SampleAnimation(root, 3.0f);
  EXPECT_NEAR(hips->GetTransform().LocalPosition().y, 1.0f, 1e-5f) << "a clip that does not loop holds its end";

  // 3 s into a 2 s loop wraps to 1 s, halfway from 0 to 4, so y = 2.
  idleClip->SampleAnimation(root, 3.0f);
  EXPECT_NEAR(root.LocalPosition().y, 2.0f, 1e-5f) << "a looping clip wraps";
  EXPECT_FLOAT_EQ(idleClip->Length(), 2.0f);
}

TEST_F(AnimatorTest, ClipEventsReachTheObjectOncePerPass) {
  struct Listener : Behaviour {
    std::vector<std::string> heard;
    void Wake() override {
      // The payload has to arrive as a std::string exactly; any_cast throws on another type.
      RegisterMessage("DispatchEvent",
                      [this](const std::any& argument) { heard.push_back(std::any_cast<std::string>(argument)); });
    }
  };
  auto* listener = body->AddComponent<Listener>();
  // Placed between the frames at 1.4 s and 1.5 s, so rounding of the summed frame times cannot
  // move it into a neighbouring frame. It is added before the earlier event at 0 s, yet they are
  // heard in time order.
  idleClip->AddEvent({1.45f, "DispatchEvent", "step"});
  idleClip->AddEvent({0.0f, "DispatchEvent", "start"});
  Step();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"start"}));
  Step(14);  // to 1.5 s
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"start", "step"}));
  // Ends at 2.1 s, or 0.1 s into the second pass: far enough to hear "start" again but not "step".
  Step(6);  // through the wrap at 2 s
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"start", "step", "start"}));

  // Sits exactly on the clip's end, where the exit-time transition also leaves the state; the
  // event must be heard once, neither skipped nor repeated.
  jumpClip->AddEvent({1.0f, "DispatchEvent", "land"});
  animator->Play("Jump", 0, 0.0f);
  Step(30);  // one run, then back to Idle by the exit-time transition
  // Counts only "land", because the frames spent back in Idle add their own events to the list.
  EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "land"), 1);
}

TEST_F(AnimatorTest, StateMachinesLoadFromDesignerData) {
  const std::string json = FieldJson::Write(*controller);
  auto* loaded = Object::Create<AnimatorController>("Loaded");
  ASSERT_TRUE(FieldJson::ReadOver(json, *loaded));
  ASSERT_EQ(loaded->layers.size(), 1u);
  // The clip reference survives the round trip as the same object, not as a copy of the clip.
  EXPECT_EQ(loaded->layers[0].states[0].motion.Get(), idleClip);

  GameObject* other = GameObject::Create("Other");
  auto* second = other->AddComponent<Animator>();
  second->SetController(loaded);
  second->SetTrigger("Dive");
  Step();
  EXPECT_EQ(second->GetCurrentAnimatorStateInfo(0).name, "Jump");
  EXPECT_FLOAT_EQ(second->GetFloat("Velocity"), 0.5f);

  // Reloading data of another shape while it runs starts the machine over.
  loaded->layers[0].states.resize(1);
  // These transitions lead to Dead, Jump and Fall, which the resize has just removed. The running
  // animator was in Jump, so its current state is gone too, and it must notice on the next step
  // without a new SetController call.
  loaded->layers[0].anyStateTransitions.clear();
  loaded->layers[0].states[0].transitions.clear();
  Step();
  EXPECT_EQ(second->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

// The copy shares the controller but not the progress: it starts in the default state while the
// original stays in Fall.
TEST_F(AnimatorTest, CopiedAnimatorsRunTheirOwnState) {
  animator->Play("Fall");
  Step();
  GameObject* copy = GameObject::Instantiate(*body);
  auto* copied = copy->GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Controller(), controller);
  EXPECT_EQ(copied->GetCurrentAnimatorStateInfo(0).name, "Idle");
  EXPECT_EQ(State(), "Fall");
}

}  // namespace
}  // namespace engine
