/*
 * Exercises named events on an object by binding callbacks, dispatching names and comparing the
 * calls and log lines that result. A name gets its entry on its first bind or dispatch, later
 * binds append to it, and a dispatch calls the entries in bind order. The log capture comes from
 * the shared fixture, and tests clear it when earlier lines would get in the way.
 */
#include <any>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "framework/tools/AnimationEvents.h"
#include "tests/framework/FrameworkFixture.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::LogLevel;

class AnimationEventsTest : public FrameworkFixture {
 protected:
  AnimationEvents& Make(bool verbose) {
    auto* events = engine::GameObject::Create("dancer")->AddComponent<AnimationEvents>();
    events->isVerbose = verbose;
    return *events;
  }
  // Returns the messages of all levels since the last clear, in order, so an exact comparison also
  // catches unexpected lines.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : log.Entries()) lines.push_back(entry.message);
    return lines;
  }
};

TEST_F(AnimationEventsTest, ADispatchedNameStartsWithTheDoNothingCallbackAndBindsAppend) {
  AnimationEvents& events = Make(true);
  // Dispatching an unknown name creates its entry with one do-nothing callback, hence the count of
  // 1. The two binds below append to it, so the next dispatch counts 3.
  events.DispatchEvent("Jump");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Creating Jump", "Dispatching 1 Jump"}));

  std::vector<std::string> calls;
  auto* target = engine::GameObject::Create("jumper")->AddComponent<Spawner>();
  events.BindEvent("Jump", {[&] { calls.push_back("f"); }, "OnJump", target});
  events.BindEvent("Jump", {[&] { calls.push_back("g"); }, "OnLand", nullptr});
  // Drops the lines logged by the two binds, leaving only the dispatch to compare.
  log.Clear();
  events.DispatchEvent("Jump");
  EXPECT_EQ(calls, (std::vector<std::string>{"f", "g"}));
  EXPECT_EQ(Lines(), std::vector<std::string>{"Dispatching 3 Jump"});
  EXPECT_EQ(log.CountLevel(LogLevel::Info), 1);
}

TEST_F(AnimationEventsTest, BindingANewNameMakesAnEntryHoldingOnlyTheAction) {
  AnimationEvents& events = Make(true);
  auto* target = engine::GameObject::Create("runner")->AddComponent<Spawner>();
  int runs = 0;
  events.BindEvent("Run", {[&] { ++runs; }, "OnRun", target});
  events.DispatchEvent("Run");
  EXPECT_EQ(runs, 1);
  // The bind line names the target's object with its type in brackets. The count is 1 and not 2,
  // because an entry made by binding gets no do-nothing callback.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Creating Run", "Binding Run to OnRun (runner (Spawner))",
                                               "Dispatching 1 Run"}));
  EXPECT_EQ(&events.GetEvent("Run"), &events.GetEvent("Run"));
  EXPECT_EQ(events.GetEvent("Run").Count(), 1u);
}

TEST_F(AnimationEventsTest, QuietUnlessVerboseAndAGoneTargetIsNoLongerCalled) {
  AnimationEvents& events = Make(false);
  GameObject* holder = engine::GameObject::Create("holder");
  int calls = 0;
  events.BindEvent("Spin", {[&] { ++calls; }, "OnSpin", holder});
  events.DispatchEvent("Spin");
  // The binding stays but its target is gone, so the second dispatch must skip it and leave the
  // count at 1.
  engine::Object::DestroyImmediate(holder);
  events.DispatchEvent("Spin");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnimationEventsTest, TheDispatchLineCountsOnlyTheCallbacksThatAreCalled) {
  AnimationEvents& events = Make(true);
  GameObject* holder = engine::GameObject::Create("holder");
  std::vector<std::string> calls;
  events.DispatchEvent("Dive");
  events.BindEvent("Dive", {[&] { calls.push_back("gone"); }, "OnDive", holder});
  events.BindEvent("Dive", {[&] { calls.push_back("free"); }, "OnSplash", nullptr});
  // The entry now holds three callbacks, one with a destroyed target. The logged count leaves that
  // one out and says 2.
  engine::Object::DestroyImmediate(holder);
  log.Clear();
  events.DispatchEvent("Dive");
  EXPECT_EQ(Lines(), std::vector<std::string>{"Dispatching 2 Dive"}) << "the do-nothing callback and the free one";
  EXPECT_EQ(calls, std::vector<std::string>{"free"});
}

TEST_F(AnimationEventsTest, ClipsReachItThroughTheDispatchMessageAndItBringsAnAnimator) {
  AnimationEvents& events = Make(false);
  EXPECT_NE(events.GetGameObject().GetComponent<engine::Animator>(), nullptr);
  std::vector<std::string> heard;
  events.BindEvent("Wave", {[&] { heard.push_back("Wave"); }, "OnWave", nullptr});
  // The name travels as a std::string inside the std::any. A bare literal would be stored as a
  // const char*, which is a different type to whoever unpacks it.
  events.GetGameObject().SendMessage("DispatchEvent", std::any(std::string("Wave")));
  EXPECT_EQ(heard, std::vector<std::string>{"Wave"});
}

}  // namespace
}  // namespace vesk::testing
