/*
 * Drives coroutine routines through the scheduler and checks when they resume. Start runs a
 * routine up to its first wait inside the call; after that, Step advances frames and the scheduler
 * resumes routines whose wait is over. Routines report through references to locals of the test or
 * to the fixture's journal, so those must outlive them. TakeJournal also empties the journal,
 * which lets successive checks see just the lines written since the last one.
 */
#include "engine/core/Routine.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Time.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

class Routines : public EngineFixture {
 protected:
  RoutineScheduler& scheduler() { return engine->Routines(); }
};

// Never finishes by itself, so it runs until stopped. The count equals one for the start plus one
// for each frame in which it was resumed.
Routine CountFrames(int& count) {
  while (true) {
    ++count;
    co_await WaitForNextFrame{};
  }
}

TEST_F(Routines, StartRunsTheFirstStepSynchronouslyThenOneStepPerFrame) {
  int count = 0;
  RoutineHandle handle = scheduler().Start(CountFrames(count));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(handle.IsRunning());
  Step(3);
  EXPECT_EQ(count, 4);
  scheduler().Stop(handle);
  EXPECT_FALSE(handle.IsRunning());
  Step();
  EXPECT_EQ(count, 4);
}

Routine WaitScaled(double seconds, bool& done) {
  co_await WaitForSeconds{seconds};
  done = true;
}
Routine WaitReal(double seconds, bool& done) {
  co_await WaitForSecondsRealtime{seconds};
  done = true;
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsRunOn) {
  bool scaledDone = false;
  bool realDone = false;
  scheduler().Start(WaitScaled(1.0, scaledDone));
  scheduler().Start(WaitReal(1.0, realDone));
  engine->GetTime().SetTimeScale(0.0);
  // Three frames make 0.75 s of real time, still short of the 1.0 s both routines wait for.
  Step(3, 0.25);
  EXPECT_FALSE(scaledDone);
  EXPECT_FALSE(realDone);
  Step(1, 0.25);
  EXPECT_FALSE(scaledDone) << "no scaled time passed";
  EXPECT_TRUE(realDone) << "one real second passed";
  engine->GetTime().SetTimeScale(0.5);
  // Seven frames add 7 x 0.25 x 0.5 = 0.875 s of scaled time, so the scaled wait must still hold;
  // the eighth brings it to exactly 1.0 s.
  Step(7, 0.25);
  EXPECT_FALSE(scaledDone);
  Step(1, 0.25);
  EXPECT_TRUE(scaledDone) << "8 frames x 0.25 s x 0.5";
}

TEST_F(Routines, AZeroSecondWaitStillTakesAFrame) {
  bool done = false;
  scheduler().Start(WaitScaled(0.0, done));
  EXPECT_FALSE(done);
  Step();
  EXPECT_TRUE(done);
}

// Takes `value` by reference so that the conditions read what the test has set for the current
// frame, not the value at the start.
Routine UntilThenWhile(const int& value, std::vector<std::string>& journal) {
  co_await WaitUntil{[&] { return value >= 2; }};
  journal.push_back("until " + std::to_string(value));
  co_await WaitWhile{[&] { return value < 4; }};
  journal.push_back("while " + std::to_string(value));
  co_await WaitUntil{[] { return true; }};  // already true: no wait
  journal.push_back("at once");
}

TEST_F(Routines, ConditionsAreTestedOncePerFrame) {
  int value = 0;
  scheduler().Start(UntilThenWhile(value, journalLines));
  for (int frame = 1; frame <= 5; ++frame) {
    // Set before the Step, so frame 2 tests the value 2 and ends the first wait. The second wait
    // holds at 3 and ends at 4, and the last one is passed in that same frame.
    value = frame;
    Step();
  }
  EXPECT_EQ(TakeJournal(), (Lines{"until 2", "while 4", "at once"}));
}


// The conditions are named lambdas passed as lvalues, so the local and the wait hold separate
// copies, each with its own share of the counter. A copy released twice or not at all would show
// in the use count.
Routine OwningConditions(std::shared_ptr<int> counter, std::vector<std::string>& journal) {
  auto reached = [owned = counter] { return *owned >= 1; };
  co_await WaitUntil(reached);
  journal.push_back("until");
  auto below = [owned = counter] { return *owned < 1; };
  co_await WaitWhile(below);  // already over: no wait
  journal.push_back("while");
}

TEST_F(Routines, ConditionsOwningTheirCapturesAreReleasedOnce) {
  auto counter = std::make_shared<int>(0);
  scheduler().Start(OwningConditions(counter, journalLines));
  // The counter is still 0, so this frame leaves the first wait pending. After it becomes 1, a
  // single frame passes both waits and ends the routine.
  Step();
  *counter = 1;
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"until", "while"}));
  EXPECT_EQ(counter.use_count(), 1) << "every copy of the condition is gone";
}

Routine Inner(std::vector<std::string>& journal) {
  journal.push_back("inner first");
  co_await WaitForNextFrame{};
  journal.push_back("inner second");
}
Routine Outer(std::vector<std::string>& journal) {
  journal.push_back("outer first");
  co_await Inner(journal);
  journal.push_back("outer after inner");
}

TEST_F(Routines, ANestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  RoutineHandle handle = scheduler().Start(Outer(journalLines));
  // Awaiting the inner routine runs its first step at once, so entering it costs no frame.
  EXPECT_EQ(TakeJournal(), (Lines{"outer first", "inner first"}));
  Step();
  // The outer routine goes on in the same frame in which the inner one ends.
  EXPECT_EQ(TakeJournal(), (Lines{"inner second", "outer after inner"}));
  EXPECT_FALSE(handle.IsRunning());
}

Routine EndOfFrame(std::string name, std::vector<std::string>& journal) {
  co_await WaitForEndOfFrame{};
  journal.push_back(name);
  // This wait must go to the next frame; if it were served in the phase that is already running,
  // "a again" would show up after the first Step.
  co_await WaitForEndOfFrame{};  // begun inside the end-of-frame phase
  journal.push_back(name + " again");
}

TEST_F(Routines, EndOfFrameWaitsResumeInOrderAndOncePerFrame) {
  scheduler().Start(EndOfFrame("a", journalLines));
  scheduler().Start(EndOfFrame("b", journalLines));
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"a", "b"}));
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"a again", "b again"}));
}

Routine Throws(std::vector<std::string>& journal) {
  journal.push_back("before");
  co_await WaitForNextFrame{};
  throw std::runtime_error("routine failed");
}
Routine OuterOfThrower(std::vector<std::string>& journal) {
  co_await Throws(journal);
  journal.push_back("must not run");
}

TEST_F(Routines, AnExceptionEndsTheRoutineWithItsOuterAndIsLogged) {
  int count = 0;
  RoutineHandle failing = scheduler().Start(OuterOfThrower(journalLines));
  scheduler().Start(CountFrames(count));
  // The throw comes in the first of these frames and passes through the awaiting routine, which
  // never reaches its own push_back. The second frame shows that the scheduler still works
  // afterwards.
  Step(2);
  EXPECT_EQ(TakeJournal(), (Lines{"before"}));
  EXPECT_EQ(log.Count(LogLevel::Error, "routine failed"), 1);
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_EQ(count, 3) << "the other routine goes on";
}

class Host : public Behaviour {};

TEST_F(Routines, OwnedRoutinesStopWhenTheirObjectDeactivatesOrIsDestroyed) {
  GameObject* object = GameObject::Create("host");
  auto* host = object->AddComponent<Host>();
  int count = 0;
  RoutineHandle handle = host->StartRoutine(CountFrames(count));
  object->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  object->SetActive(true);
  Step();
  EXPECT_EQ(count, 1) << "not resumed by reactivation";

  // The count goes from 1 to 2 in this call and to 3 in the next frame, as destruction waits for
  // the frame's end.
  handle = host->StartRoutine(CountFrames(count));
  Object::Destroy(object);
  Step();  // resumed this frame, destroyed at its end
  EXPECT_EQ(count, 3);
  Step(2);
  EXPECT_EQ(count, 3) << "a destroyed owner's routine is never resumed";
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, DisablingTheOwnerKeepsItsRoutinesAndAnInactiveOwnerStartsNone) {
  GameObject* object = GameObject::Create("host");
  auto* host = object->AddComponent<Host>();
  int count = 0;
  host->StartRoutine(CountFrames(count));
  host->SetEnabled(false);
  // Disabling the component does not stop the routine: one step from the start and one from this
  // frame give 2. Deactivating the object does stop it.
  Step();
  EXPECT_EQ(count, 2);
  object->SetActive(false);
  RoutineHandle refused = host->StartRoutine(CountFrames(count));
  EXPECT_TRUE(refused.IsNone());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Routine not started: the object is inactive"));
}

// Takes the handle by reference because the first step runs inside Start, before the caller has
// assigned the result. The handle is therefore read only after the first wait.
Routine StopsItself(RoutineHandle& self, int& steps) {
  ++steps;
  co_await WaitForNextFrame{};
  ++steps;
  Engine::Current()->Routines().Stop(self);
  co_await WaitForNextFrame{};
  ++steps;
}

TEST_F(Routines, ARoutineMayStopItselfAndStopAllEndsTheRest) {
  RoutineHandle self;
  int steps = 0;
  self = scheduler().Start(StopsItself(self, steps));
  int count = 0;
  scheduler().Start(CountFrames(count));
  Step(3);
  // One step from the start and one from the first frame; the third increment lies behind the wait
  // that follows Stop and is never reached.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(scheduler().RunningCount(), 1u);
  scheduler().StopAll();
  EXPECT_EQ(scheduler().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
