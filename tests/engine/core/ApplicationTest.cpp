/*
 * Drives a fresh engine through boot, focus changes and quitting, and checks which notices arrive
 * and in what order. Listeners, startup hooks and recording components write to one shared
 * journal, so the position of a line shows what ran before what. Taking the journal also empties
 * it, which is how a test drops setup noise before the step it cares about. The last tests use a
 * callback list directly, to cover owners that vanish during a walk and callbacks that throw.
 */
#include "engine/core/Application.h"

#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

class ApplicationNotices : public EngineFixture {
 protected:
  Application& app() { return engine->App(); }
};

// Startup hooks are plain functions without a capture, so they reach the running test's journal
// through this pointer. While it is null they record nothing, which keeps them silent for the
// other tests.
std::vector<std::string>* g_startupJournal = nullptr;
void RegisteredBeforeHook() {
  if (g_startupJournal) g_startupJournal->push_back("registered before");
}
void RegisteredAfterHook() {
  if (g_startupJournal) g_startupJournal->push_back("registered after");
}
// Runs during static initialization, before a test has built an engine. The second registration is
// attempted only if the first returned true, so this one flag vouches for both.
const bool kRegistered = Application::RegisterStartupHook(StartupTiming::BeforeFirstScene, RegisteredBeforeHook) &&
                         Application::RegisterStartupHook(StartupTiming::AfterFirstScene, RegisteredAfterHook);

TEST_F(ApplicationNotices, StartupHooksSurroundTheFirstScenesWakeAndComeBeforeItsStarts) {
  ASSERT_TRUE(kRegistered);
  g_startupJournal = &journalLines;
  app().BeforeFirstSceneLoad().Add([this] { journalLines.push_back("before"); });
  app().AfterFirstSceneLoad().Add([this] { journalLines.push_back("after"); });
  app().FocusChanged().Add([this](bool focused) { journalLines.push_back(focused ? "focus" : "blur"); });
  Scene& scene = engine->Boot("Splash", "scenes/Splash", [](Scene& s) {
    GameObject::Create("loader", s)->AddComponent<Recorder>("loader");
  });
  EXPECT_EQ(scene.Name(), "Splash");
  EXPECT_EQ(&engine->Scenes().ActiveScene(), &scene);
  Step();
  // Cleared before the checks, because the hooks stay registered while the journal dies with this
  // fixture.
  g_startupJournal = nullptr;
  EXPECT_EQ(TakeJournal(), (Lines{"registered before", "before", "loader.Wake", "loader.OnEnable",
                                  "registered after", "after", "focus", "loader.Start", "loader.Update",
                                  "loader.LateUpdate"}));
  // A second boot is refused with a logged error, even with no path and no setup function.
  engine->Boot("Again", "", nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The engine has booted already"));
}

// Three calls give one gain and one loss: the first switches focus on, the second repeats the
// state and is silent, the third switches it off.
TEST_F(ApplicationNotices, FocusListenersHearOnlyChanges) {
  int gains = 0;
  int losses = 0;
  app().FocusChanged().Add([&](bool focused) { ++(focused ? gains : losses); });
  app().SetFocus(true);
  app().SetFocus(true);
  app().SetFocus(false);
  EXPECT_EQ(gains, 1);
  EXPECT_EQ(losses, 1);
  EXPECT_FALSE(app().HasFocus());
}

TEST_F(ApplicationNotices, QuitSendsTheNoticeThenTearsDownAtTheEndOfTheFrame) {
  GameObject::Create("survivor")->AddComponent<Recorder>("obj");
  app().Quitting().Add([this] {
    journalLines.push_back(app().IsQuitting() ? "notice while quitting" : "notice too early");
  });
  // Quitting from inside Update shows that the frame is finished first: LateUpdate still runs,
  // then the notice, then the object's disable and removal.
  engine->AddPhaseHandler(FramePhase::Update, [this] { app().Quit(); });
  TakeJournal();
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"obj.Start", "obj.Update", "obj.LateUpdate", "notice while quitting",
                                  "obj.OnDisable", "obj.OnRemoved"}));
  EXPECT_TRUE(engine->HasQuit());
  Step();
  EXPECT_TRUE(TakeJournal().empty()) << "no frames after quitting";
}

TEST_F(ApplicationNotices, PlayingAndEditorFlagsAreSwitchable) {
  EXPECT_TRUE(app().IsPlaying());
  EXPECT_FALSE(app().IsEditor());
  app().SetPlaying(false);
  app().SetEditor(true);
  EXPECT_FALSE(app().IsPlaying());
  EXPECT_TRUE(app().IsEditor());
}

TEST_F(ApplicationNotices, CallbacksOfADestroyedOwnerAreDroppedNotCalled) {
  CallbackList<int> list;
  GameObject* owner = GameObject::Create("owner");
  Handle<GameObject> ownerHandle = owner;
  int ownedCalls = 0;
  int freeCalls = 0;
  list.Add([&](int) { ++ownedCalls; }, owner);
  // A handle, not the raw pointer, because this callback has no owner and runs again in the second
  // walk, when the object is gone.
  list.Add([&](int) {
    ++freeCalls;
    Object::DestroyImmediate(ownerHandle.Get());
  });
  list.Add([&](int) { ++ownedCalls; }, owner);  // after the destroy in this same walk
  // The first owned callback counts 1, the free one destroys the owner, and the second owned one
  // is then skipped, so the count stays at 1.
  list.Invoke(1);
  EXPECT_EQ(ownedCalls, 1);
  EXPECT_EQ(freeCalls, 1);
  list.Invoke(2);
  EXPECT_EQ(ownedCalls, 1);
  EXPECT_EQ(list.Count(), 1u) << "owned callbacks of a gone owner are dropped";
}

TEST_F(ApplicationNotices, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
  CallbackList<> list;
  int calls = 0;
  list.Add([] { throw std::runtime_error("listener failed"); });
  list.Add([&] { ++calls; });
  list.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "listener failed"));
}

}  // namespace
}  // namespace engine::testing
