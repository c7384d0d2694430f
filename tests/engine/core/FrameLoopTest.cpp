// The frame's phases, posted work and per-context module state.

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Time.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

class FrameLoop : public EngineFixture {};

// Serves to hang one handler on each phase; the order under test is the one asserted in the
// journal, not the order of this array.
constexpr FramePhase kAllPhases[] = {
    FramePhase::Input,     FramePhase::PostedWork, FramePhase::FixedUpdate, FramePhase::FixedTweens,
    FramePhase::PhysicsStep, FramePhase::Collisions, FramePhase::Update,    FramePhase::Routines,
    FramePhase::Tweens,    FramePhase::Animators,  FramePhase::LateUpdate,  FramePhase::LateTweens,
    FramePhase::Layout,    FramePhase::Draw,       FramePhase::EndOfFrame,  FramePhase::Destroys,
};

// Started before the step, so that step counts as its next frame: it resumes once in the routine
// phase and again at the end of the same frame. The journal is held by reference and must outlive
// the routine.
Routine Resumer(std::vector<std::string>& journal) {
  co_await WaitForNextFrame{};
  journal.push_back("routine");
  co_await WaitForEndOfFrame{};
  journal.push_back("end-of-frame routine");
}

// Destroys itself in its update, records its removal.
class Remover : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  // The destroy is deferred, so LateUpdate still runs in this frame and the removal hooks come in
  // the Destroys phase.
  void Update() override {
    Record("Update");
    Object::Destroy(&GetGameObject());
  }
};

TEST_F(FrameLoop, PhasesRunInTheDesignedOrderWithCoreWorkFirst) {
  for (FramePhase phase : kAllPhases) {
    // Each handler writes its phase name after the core's own work for that phase, which is why
    // "posted" precedes "PostedWork" and "hooks.Update" precedes "Update".
    engine->AddPhaseHandler(phase, [this, phase] { journalLines.push_back(std::string(FramePhaseName(phase))); });
  }
  engine->Post([this] { journalLines.push_back("posted"); });
  GameObject::Create("o")->AddComponent<Remover>("hooks");
  engine->Routines().Start(Resumer(journalLines));
  TakeJournal();
  Step(1, 0.02);  // exactly one fixed step
  EXPECT_EQ(TakeJournal(), (Lines{"Input", "posted", "PostedWork", "hooks.Start", "hooks.FixedUpdate", "FixedUpdate",
                                  "FixedTweens", "PhysicsStep", "Collisions", "hooks.Update", "Update", "routine",
                                  "Routines", "Tweens", "Animators", "hooks.LateUpdate", "LateUpdate", "LateTweens",
                                  "Layout", "Draw", "end-of-frame routine", "EndOfFrame", "hooks.OnDisable",
                                  "hooks.OnRemoved", "Destroys"}));
}

// In the second case the first frame holds 0.05, which gives two steps of 0.02 and leaves 0.01;
// the next holds 0.06 and gives three, five in all. In the last case 0.02 at half speed is 0.01 of
// scaled time, one step of 0.01 per frame.
TEST_F(FrameLoop, FixedStepsFollowAccumulatedScaledTime) {
  struct Case {
    double timeScale;
    double fixedStep;
    double frameTime;
    int frames;
    int expectedSteps;
  };
  const Case cases[] = {
      {1.0, 0.02, 0.02, 5, 5},    // one per frame
      {1.0, 0.02, 0.05, 2, 5},    // 2.5 per frame: the remainder carries over
      {1.0, 0.02, 0.01, 4, 2},    // every other frame
      {0.0, 0.02, 0.05, 10, 0},   // frozen
      {0.5, 0.01, 0.02, 3, 3},    // the step shrinks with slow motion
  };
  for (const Case& c : cases) {
    // The old engine goes first; a plain assignment would build the new one while the old still
    // lived. A new engine also keeps leftover time from leaking into the next case.
    engine.reset();
    engine = std::make_unique<Engine>();
    int steps = 0;
    engine->AddPhaseHandler(FramePhase::PhysicsStep, [&] { ++steps; });
    engine->GetTime().SetTimeScale(c.timeScale);
    engine->GetTime().SetFixedDeltaTime(c.fixedStep);
    Step(c.frames, c.frameTime);
    EXPECT_EQ(steps, c.expectedSteps) << "scale " << c.timeScale << " step " << c.fixedStep << " frame "
                                      << c.frameTime;
  }
}

TEST_F(FrameLoop, WorkPostedFromAnotherThreadRunsOnTheMainThreadAtTheDrain) {
  std::thread::id ranOn;
  int runs = 0;
  std::thread poster([&] {
    engine->Post([&] {
      ranOn = std::this_thread::get_id();
      ++runs;
      engine->Post([&] { ++runs; });  // posted while draining: next drain
    });
  });
  // Joining before the counter is read makes the post complete and keeps the plain int free of
  // concurrent access. It is still 0, since posting does not run the work.
  poster.join();
  EXPECT_EQ(runs, 0);
  Step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  engine->DrainPosted();
  EXPECT_EQ(runs, 2);
}

// The two jobs add different amounts, so a total of 10 proves that the live owner's job ran and
// the dropped one did not; both would give 11.
TEST_F(FrameLoop, OwnedPostedWorkIsDroppedWhenItsOwnerIsGone) {
  GameObject* owner = GameObject::Create("owner");
  int runs = 0;
  engine->Post(owner->Id(), [&] { ++runs; });
  Object::DestroyImmediate(owner);
  engine->Post(GameObject::Create("alive")->Id(), [&] { runs += 10; });
  Step();
  EXPECT_EQ(runs, 10);
}

TEST_F(FrameLoop, AHandlerMayRemoveItselfAndAddOthersWhileItRuns) {
  int selfRuns = 0;
  int addedRuns = 0;
  // Declared ahead of the handler, which captures it by reference: the id is assigned after
  // registration but before the first step, so the handler can remove itself.
  Engine::PhaseHandlerId self = 0;
  self = engine->AddPhaseHandler(FramePhase::Update, [&] {
    ++selfRuns;
    engine->RemovePhaseHandler(self);
    engine->AddPhaseHandler(FramePhase::Update, [&] { ++addedRuns; });
  });
  Step();
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(addedRuns, 0) << "added during the phase: first runs next frame";
  Step();
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(addedRuns, 1);
}

struct ModuleState {
  explicit ModuleState(Engine& owner) : engine(&owner) { ++made; }
  ~ModuleState() {
    ++destroyed;
    // Objects are gone before module state goes.
    objectsLeftAtDestruction = engine->Scenes().FindObjectsOfType<GameObject>(true).size();
  }
  Engine* engine;
  int value = 0;
  static inline int made = 0;
  static inline int destroyed = 0;
  // Starts at a value the test does not expect, so a final 0 shows that the destructor really
  // counted.
  static inline std::size_t objectsLeftAtDestruction = 99;
};

TEST_F(FrameLoop, ModuleStateIsMadeOnFirstUseAndDiesWithTheContextAfterItsObjects) {
  // The counters are static and outlive both engines, so they are reset here.
  ModuleState::made = ModuleState::destroyed = 0;
  // Looking up state does not create it; State does, and the second State call returns the same
  // instance, as the kept 7 and the single construction show.
  EXPECT_EQ(engine->FindState<ModuleState>(), nullptr);
  engine->State<ModuleState>().value = 7;
  EXPECT_EQ(engine->State<ModuleState>().value, 7);
  EXPECT_EQ(ModuleState::made, 1);
  GameObject::Create("o");
  engine.reset();
  EXPECT_EQ(ModuleState::destroyed, 1);
  EXPECT_EQ(ModuleState::objectsLeftAtDestruction, 0u);
  engine = std::make_unique<Engine>();
  EXPECT_EQ(engine->FindState<ModuleState>(), nullptr) << "a fresh context starts without it";
}

}  // namespace
}  // namespace engine::testing
