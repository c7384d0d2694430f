/*
 * Drives scene loads and unloads through whole engine frames and checks in which frame, and in
 * which order, their effects appear. An asynchronous request returns an operation that later
 * frames advance; the tests poll it for progress, scene and completion. The fixture registers
 * three scenes, two of which build objects carrying a Recorder, and these write wakes and removals
 * to one event list reached through g_events. Step runs a single frame, so a test's calls to it
 * count the frames an operation has had.
 */
#include "engine/services/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Recorders are created by type alone and cannot be handed a list, so they find the running
// fixture's list here. While it is null they write nothing.
std::vector<std::string>* g_events = nullptr;

// Writes "wake <object>" and "removed <object>" to the test's event list.
class Recorder : public Behaviour {
 protected:
  void Wake() override {
    if (g_events) g_events->push_back("wake " + GetGameObject().Name());
  }
  void OnRemoved() override {
    if (g_events) g_events->push_back("removed " + GetGameObject().Name());
  }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    Log::SetConsoleEnabled(false);
    g_events = &_events;
    // The order of registration sets the build indices the tests use: Splash is 0, Main is 1 and
    // Level 3 is 2.
    _loader.Register("Scenes/Splash.scene", [](Scene&) {});
    _loader.Register("Scenes/Main.scene", [](Scene& scene) {
      GameObject* root = GameObject::Create("main root", scene);
      root->AddComponent<Recorder>();
      GameObject* child = GameObject::Create("main child", scene);
      child->AddComponent<Recorder>();
      // Both objects start as roots of the scene; after this only "main root" is one, which the
      // unload test relies on when it expects a root count of 1.
      child->GetTransform().SetParent(&root->GetTransform());
    });
    _loader.Register("Scenes/Level 3.scene", [](Scene& scene) {
      GameObject::Create("level root", scene)->AddComponent<Recorder>();
    });
  }
  ~SceneLoaderTest() override {
    // This body runs before the members are destroyed, so objects removed while the engine is torn
    // down find no list and write nothing.
    g_events = nullptr;
    Log::SetConsoleEnabled(true);
  }

  void Step() { _engine.StepFrame(1.0 / 60.0); }

  std::vector<std::string> _events;
  Engine _engine;
  // Members are initialised in the order they are declared, so this must stay below _engine:
  // Current() is then called with the fixture's engine already in place.
  SceneLoader& _loader = SceneLoader::Current();
};

TEST_F(SceneLoaderTest, BuildListByIndexPathAndName) {
  EXPECT_EQ(_loader.SceneCount(), 3);
  EXPECT_EQ(_loader.ScenePathByBuildIndex(0), "Scenes/Splash.scene");
  EXPECT_EQ(_loader.ScenePathByBuildIndex(2), "Scenes/Level 3.scene");
  EXPECT_EQ(_loader.ScenePathByBuildIndex(3), "");
  EXPECT_EQ(_loader.ScenePathByBuildIndex(-1), "");
  EXPECT_EQ(_loader.BuildIndexOf("Level 3"), 2);
  EXPECT_EQ(_loader.BuildIndexOf("Scenes/Main.scene"), 1);
  EXPECT_EQ(_loader.BuildIndexOf("Other"), -1);
  EXPECT_EQ(_loader.Register("Scenes/Main.scene", [](Scene&) {}), 1) << "re-registering keeps the index";
  // Only the folder part and the last extension are cut, so the dot in "b.c" and the one before
  // "v2" do no harm.
  EXPECT_EQ(SceneLoader::NameOfPath("a/b.c/Level.v2.scene"), "Level.v2");
}

TEST_F(SceneLoaderTest, ObjectsWakeInTheCompletingFrameBeforeWaitingRoutinesResume) {
  // With three frames per load, the loop below covers frames 1 and 2, and the Step after it
  // completes the load.
  _loader.SetFramesPerLoad(3);
  auto op = _loader.LoadSceneAsync("Main");
  ASSERT_TRUE(op);
  // The condition captures a plain pointer: with g++ 12 a co_await operand's
  // temporaries may be destroyed twice, so it must own nothing.
  auto waiter = [](SceneOperation* operation) -> Routine {
    co_await WaitUntil{[operation] { return operation->IsDone(); }};
    g_events->push_back("routine resumed");
  };
  // The routine holds a bare pointer, so op has to stay alive until the routine has seen IsDone()
  // return true.
  _engine.Routines().Start(waiter(op.get()));

  float lastProgress = 0.0f;
  for (int frame = 1; frame < 3; ++frame) {
    Step();
    SCOPED_TRACE(frame);
    EXPECT_FALSE(op->IsDone());
    EXPECT_GT(op->Progress(), lastProgress);
    EXPECT_LT(op->Progress(), 1.0f);
    lastProgress = op->Progress();
    EXPECT_TRUE(_events.empty()) << "nothing wakes before the load completes";
    ASSERT_NE(op->GetScene(), nullptr);
    EXPECT_FALSE(op->GetScene()->IsLoaded());
    // The operation already hands out the scene while it loads, but lookups through the scene
    // manager find it only once it is loaded.
    EXPECT_EQ(_engine.Scenes().FindSceneByPath("Scenes/Main.scene"), nullptr);
  }
  bool completedSawWake = false;
  // Exactly two events means that both objects have woken and the routine has not resumed yet,
  // which places the completion callback between the two.
  op->OnCompleted([&](SceneOperation&) { completedSawWake = _events.size() == 2; });
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->Progress(), 1.0f);
  EXPECT_TRUE(completedSawWake);
  EXPECT_EQ(_events, (std::vector<std::string>{"wake main root", "wake main child", "routine resumed"}));
  EXPECT_EQ(_engine.Scenes().FindSceneByName("Main"), op->GetScene());
  EXPECT_TRUE(op->GetScene()->IsLoaded());
}

TEST_F(SceneLoaderTest, AdditiveLoadsByNameOrIndexAndTheActiveScene) {
  _loader.SetFramesPerLoad(1);
  Scene& boot = _engine.Scenes().ActiveScene();
  auto main = _loader.LoadSceneAsync(1);
  auto level = _loader.LoadSceneAsync("Scenes/Level 3.scene");
  ASSERT_TRUE(main && level);
  Step();
  ASSERT_TRUE(main->IsDone() && level->IsDone());
  EXPECT_EQ(&_engine.Scenes().ActiveScene(), &boot) << "additive loads do not change the active scene";
  // The scene that was active at the start counts as well: 1 + 2 additive loads = 3.
  EXPECT_EQ(_engine.Scenes().LoadedSceneCount(), 3u);
  ASSERT_TRUE(_engine.Scenes().SetActiveScene(*main->GetScene()));
  EXPECT_EQ(GameObject::Create("new")->GetScene(), main->GetScene()) << "new roots go to the active scene";

  // A completion that loads again: the new load starts in the next frame.
  std::shared_ptr<SceneOperation> chained;
  auto again = _loader.LoadSceneAsync("Level 3");
  // With one frame per load, a chained load that started at once could also finish at once, and a
  // scene that reloads itself might then never let the frame end.
  again->OnCompleted([&](SceneOperation&) { chained = _loader.LoadSceneAsync("Level 3"); });
  Step();
  ASSERT_TRUE(chained);
  EXPECT_FALSE(chained->IsDone());
  Step();
  EXPECT_TRUE(chained->IsDone());
  EXPECT_NE(chained->GetScene(), again->GetScene()) << "a second load is a second scene";
}

TEST_F(SceneLoaderTest, UnloadDestroysTheScenesObjectsButNotKeptOnes) {
  _loader.SetFramesPerLoad(1);
  auto load = _loader.LoadSceneAsync("Main");
  Step();
  Scene* scene = load->GetScene();
  ASSERT_EQ(scene->RootCount(), 1u);
  // Handles are used because Exists() can still be asked after the object is destroyed, when a
  // plain pointer would dangle.
  Handle<GameObject> root = scene->RootObjects()[0];
  ASSERT_EQ(root->GetTransform().ChildCount(), 1u);
  Handle<GameObject> child = &root->GetTransform().GetChild(0)->GetGameObject();
  GameObject* kept = GameObject::Create("kept", *scene);
  kept->AddComponent<Recorder>();
  // The object still belongs to the scene being unloaded, so this call alone is what spares it
  // from the unload below.
  _engine.Scenes().KeepAcrossLoads(*kept);
  Handle<GameObject> keptHandle = kept;
  _events.clear();

  auto unload = _loader.UnloadSceneAsync("Scenes/Main.scene");
  ASSERT_TRUE(unload);
  EXPECT_TRUE(root.Exists()) << "nothing happens before the next frame";
  Step();
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(root.Exists());
  EXPECT_FALSE(child.Exists());
  EXPECT_TRUE(keptHandle.Exists());
  // The pointer is read after the unload, so the Scene object itself must outlive the objects it
  // held.
  EXPECT_FALSE(scene->IsLoaded());
  EXPECT_EQ(std::count(_events.begin(), _events.end(), "removed main root"), 1);
  EXPECT_EQ(std::count(_events.begin(), _events.end(), "removed kept"), 0);
}

TEST_F(SceneLoaderTest, ObjectsFollowTheirParentsSceneAndMoveBetweenLoadedScenes) {
  _loader.SetFramesPerLoad(1);
  Scene& first = _engine.Scenes().ActiveScene();
  auto level = _loader.LoadSceneAsync("Level 3");
  Step();
  Scene* second = level->GetScene();
  GameObject* levelRoot = second->RootObjects()[0];

  GameObject* diver = GameObject::Create("diver");
  GameObject* hand = GameObject::Create("hand");
  hand->GetTransform().SetParent(&diver->GetTransform());
  ASSERT_EQ(diver->GetScene(), &first);
  diver->GetTransform().SetParent(&levelRoot->GetTransform());
  EXPECT_EQ(diver->GetScene(), second) << "parenting moves the tree into the parent's scene";
  EXPECT_EQ(hand->GetScene(), second);
  diver->GetTransform().SetParent(nullptr);
  EXPECT_EQ(diver->GetScene(), second) << "un-parenting keeps the scene";
  // Moving the root is enough: hand is still parented to diver and follows it, as it did when
  // diver was parented into the level.
  EXPECT_TRUE(_engine.Scenes().MoveGameObjectToScene(*diver, first));
  EXPECT_EQ(hand->GetScene(), &first);

  // Unloading the level takes what was parented into it and leaves the rest.
  Handle<GameObject> diverHandle = diver;
  // Parenting puts diver back into the second scene, so it goes with that scene although it was
  // created in the first.
  diver->GetTransform().SetParent(&levelRoot->GetTransform());
  _loader.UnloadSceneAsync(*second);
  Step();
  EXPECT_FALSE(diverHandle.Exists());
}

TEST_F(SceneLoaderTest, UnknownScenesAreRefused) {
  LogCapture log;
  EXPECT_EQ(_loader.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(_loader.LoadSceneAsync(7), nullptr);
  // Main is in the build list, so the refusal comes from its not being loaded, not from an unknown
  // name.
  EXPECT_EQ(_loader.UnloadSceneAsync("Main"), nullptr) << "not loaded";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' is not in the build list"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene '7' is not in the build list"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene to unload is not loaded: Main"));
  // A refused request must leave nothing queued that a later frame would try to advance.
  EXPECT_EQ(_loader.PendingCount(), 0u);
  // No Step follows: the immediate load has to build the scene, mark it loaded and wake its
  // objects before it returns.
  Scene* now = _loader.LoadSceneNow("Level 3");
  ASSERT_NE(now, nullptr);
  EXPECT_TRUE(now->IsLoaded());
  EXPECT_EQ(_events, (std::vector<std::string>{"wake level root"}));
}

}  // namespace
}  // namespace engine
