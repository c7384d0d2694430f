/*
 * Checks what happens to copies of pooled templates after a Spawner hands them out, and the host
 * object that runs routines outliving their caller. Copies go back to the pool when a level load
 * begins or when their particle effect ends, and a returned copy is switched off, not destroyed.
 * Game data carries the level state and must exist before the routine host can; each test makes
 * its own through the fixture when it needs it. Time moves through Step, so effects and routines
 * advance a whole frame at a time.
 */
#include "framework/PooledObject.h"

#include <gtest/gtest.h>

#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/rendering/ParticleSystem.h"
#include "framework/ObjectPooler.h"
#include "framework/PooledParticles.h"
#include "framework/VeskCoroutiner.h"
#include "tests/framework/FrameworkFixture.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Object;

class Pooled : public FrameworkFixture {};

// One template gives three copies, each made while a different scene is active, because an
// unparented copy lands in the active scene. Only the scene named as the current level may lose
// its copy.
TEST_F(Pooled, ALevelLoadParksTheCopiesInTheOutgoingLevelSceneOnly) {
  GameData& data = MakeGameData();
  Spawner& spawner = MakeSpawner();
  GameObject* original = MakeTemplate("coin", true);
  engine::SceneManager& scenes = engine::SceneManager::Current();
  engine::Scene& main = scenes.ActiveScene();
  engine::Scene& level = scenes.CreateScene("Level1", "Levels/Level1");
  engine::Scene& next = scenes.CreateScene("Level2", "Levels/Level2");

  scenes.SetActiveScene(level);
  GameObject* inLevel = spawner.Instantiate(original);
  scenes.SetActiveScene(main);
  GameObject* inMain = spawner.Instantiate(original);
  scenes.SetActiveScene(next);
  GameObject* inNext = spawner.Instantiate(original);
  ASSERT_EQ(inLevel->GetScene(), &level);

  // The level is named before the loading flag turns true, since that name decides which copies
  // are returned.
  data.levelCurrentScene->value(SceneReference("Levels/Level1"));
  data.isLoadingLevel->value(false);
  EXPECT_TRUE(inLevel->ActiveSelf()) << "only a load that begins returns copies";
  data.isLoadingLevel->value(true);
  EXPECT_FALSE(inLevel->ActiveSelf());
  EXPECT_TRUE(inMain->ActiveSelf());
  EXPECT_TRUE(inNext->ActiveSelf());
  scenes.UnloadScene(level);
  EXPECT_FALSE(inLevel->IsDestroyPending()) << "the parked copy survives the unload";
  // Getting the same object back shows that the parked copy stayed usable in the pool after its
  // scene was gone.
  EXPECT_EQ(spawner.Instantiate(original), inLevel);
}

TEST_F(Pooled, WithoutGameDataNothingIsBound) {
  GameObject* original = MakeTemplate("plain", true);
  Spawner& spawner = MakeSpawner();
  GameObject* copy = spawner.Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(copy->GetComponent<PooledParticles>(), nullptr) << "no particle system, no PooledParticles";
}

TEST_F(Pooled, AParticleCopyReturnsWhenItsEffectEnds) {
  GameObject* original = MakeTemplate("splash", true);
  engine::ParticleSystem* system = original->AddComponent<engine::ParticleSystem>();
  // Without looping, 0.1 s of emission plus 0.1 s of particle life lets the effect finish within
  // the 30 steps below.
  system->Main().loop = false;
  system->Main().duration = 0.1f;
  system->Main().startLifetime = 0.1f;
  system->Main().stopAction = engine::ParticleSystemStopAction::Destroy;
  Spawner& spawner = MakeSpawner();
  GameObject* copy = spawner.Instantiate(original);
  ASSERT_NE(copy->GetComponent<PooledParticles>(), nullptr) << "added when the copy wakes";
  // The template asks for Destroy, but a pooled copy must survive its effect, so the stop is
  // reported by callback instead.
  EXPECT_EQ(copy->GetComponent<engine::ParticleSystem>()->Main().stopAction,
            engine::ParticleSystemStopAction::Callback);
  copy->GetComponent<engine::ParticleSystem>()->Play();
  Step(30);
  EXPECT_FALSE(copy->IsDestroyPending());
  EXPECT_FALSE(copy->ActiveSelf()) << "back in the pool";

  // Not pooled: destroyed as before.
  GameObject* effect = GameObject::Create("effect");
  engine::ParticleSystem* own = effect->AddComponent<engine::ParticleSystem>();
  own->Main().loop = false;
  own->Main().duration = 0.1f;
  own->Main().startLifetime = 0.1f;
  own->Main().stopAction = engine::ParticleSystemStopAction::Destroy;
  effect->AddComponent<PooledParticles>();
  // A handle is kept because the object should be gone by the time it is checked, when a raw
  // pointer would dangle.
  const engine::Handle<GameObject> effectHandle(effect);
  own->Play();
  Step(30);
  EXPECT_FALSE(effectHandle.Exists());
}

TEST_F(Pooled, TheRoutineHostExistsOnlyWithGameDataAndNotWhileQuitting) {
  EXPECT_TRUE(VeskCoroutiner::Start(engine::Routine()).IsNone());
  EXPECT_EQ(GameObject::Find("VeskCoroutiner"), nullptr) << "no game data: no host";

  GameData& data = MakeGameData();
  data.IsQuitting = true;
  // No host exists yet at this point, so a null result means that quitting prevents one from being
  // made.
  EXPECT_EQ(VeskCoroutiner::Instance(), nullptr);
  data.IsQuitting = false;

  EXPECT_TRUE(VeskCoroutiner::Start(engine::Routine()).IsNone()) << "a missing routine starts nothing";
  GameObject* host = GameObject::Find("VeskCoroutiner");
  ASSERT_NE(host, nullptr) << "but the host is made";
  EXPECT_TRUE(host->GetScene()->IsKeptScene());
  EXPECT_EQ(VeskCoroutiner::Instance(), host->GetComponent<VeskCoroutiner>());

  // A second host destroys its own object.
  GameObject* second = GameObject::Create("second host");
  second->AddComponent<VeskCoroutiner>();
  // No Step lies between adding the component and this check, so the duplicate gives way as soon
  // as it is added.
  EXPECT_TRUE(second->IsDestroyPending());
  EXPECT_EQ(VeskCoroutiner::Instance(), host->GetComponent<VeskCoroutiner>());
}

// Runs until stopped from outside, adding one per frame. The counter is held by reference and must
// outlive the routine.
engine::Routine Count(int& steps) {
  while (true) {
    ++steps;
    co_await engine::WaitForNextFrame{};
  }
}

TEST_F(Pooled, RoutinesOnTheHostStopByHandleOrAll) {
  MakeGameData();
  int first = 0;
  int second = 0;
  const engine::RoutineHandle handle = VeskCoroutiner::Start(Count(first));
  VeskCoroutiner::Start(Count(second));
  EXPECT_EQ(first, 1) << "the first step runs at once";
  Step(2);
  VeskCoroutiner::Stop(handle);
  Step(2);
  // The first counter gets 1 at the start and 2 from the steps before Stop, giving 3; the second
  // also gets the 2 steps after it, giving 5.
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 5);
  VeskCoroutiner::StopAll();
  Step(2);
  EXPECT_EQ(second, 5);
}

}  // namespace
}  // namespace vesk::testing
