/*
 * Follows a particle copy from the dispatch that makes it to its removal. The copy exists as soon
 * as Execute returns, so the caller can move it through the runtime object; after the next Step it
 * has its final place and scale, and plays if the record asks for that. When its particles finish
 * it is destroyed, or parked if the template is pooled. The tests build templates and records with
 * the fixture's two helpers and step far enough to see each stage.
 */
#include "feedback/ParticleEffectsManager.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/rendering/ParticleSystem.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/FeedbackRuntimeObject.h"
#include "feedback/ParticleEffectsData.h"
#include "framework/PooledObject.h"
#include "framework/PooledParticles.h"
#include "tests/feedback/FeedbackFixture.h"

namespace vesk::testing {
namespace {

using engine::Vector3;

class ParticleEffects : public FeedbackFixture {
 protected:
  // A particle template under an inactive holder, scale 2, playing at start.
  engine::GameObject* MakeTemplate(bool pooled) {
    auto* holder = engine::GameObject::Create("Templates");
    // The inactive parent keeps the template itself from playing, although its play-at-start flag
    // is set.
    holder->SetActive(false);
    auto* prefab = engine::GameObject::Create("Splash");
    prefab->GetTransform().SetParent(&holder->GetTransform(), false);
    prefab->GetTransform().SetLocalScale({2, 2, 2});
    auto* system = prefab->AddComponent<engine::ParticleSystem>();
    system->Main().playOnAwake = true;
    system->Main().loop = false;
    // Emission and particle lifetime together last about 0.2 seconds, so the 30 frames stepped
    // below, half a second, are enough for the system to finish.
    system->Main().duration = 0.1f;
    system->Main().startLifetime = 0.1f;
    // The pool parts are optional so that the same template can be tested with both endings,
    // destroyed or returned.
    if (pooled) {
      prefab->AddComponent<PooledObject>()->amount = 1;
      prefab->AddComponent<PooledParticles>();
    }
    return prefab;
  }

  std::shared_ptr<ParticleEffectsData> Record(engine::GameObject* prefab) {
    auto record = std::make_shared<ParticleEffectsData>();
    record->particlePrefab = prefab;
    record->positionOffset = {0, 1, 0};
    record->scaleFactor = 1.5f;
    return record;
  }
};

TEST_F(ParticleEffects, TwoJumpsInOneFrameEachPlayTheirOwnCopyWhereTheRaiserPutIt) {
  AddManager<ParticleEffectsManager>();
  engine::GameObject* prefab = MakeTemplate(false);
  auto record = Record(prefab);
  AddAsset("Jump", {record});

  const auto first = FeedbackDispatcher::Execute(FeedbackType::Jump);
  const auto second = FeedbackDispatcher::Execute(FeedbackType::Jump);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  engine::ParticleSystem* a = first->GetParticleData()->GetParticleSystem();
  engine::ParticleSystem* b = second->GetParticleData()->GetParticleSystem();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Each dispatch makes its own copy at once, even with no frame between them.
  EXPECT_NE(a, b);
  EXPECT_EQ(record->particle.Get(), b) << "the asset's record holds the latest copy";
  EXPECT_FALSE(a->IsPlaying()) << "a copy does not start by itself";
  EXPECT_TRUE(prefab->GetComponent<engine::ParticleSystem>()->Main().playOnAwake) << "the template's flag is back";

  // The positions are set through each dispatch's own record. Going through the asset's record
  // would reach only the latest copy.
  first->GetParticleData()->SetPosition({5, 0, 0});
  second->GetParticleData()->SetPosition({-5, 0, 0});
  Step();
  // The record's offset is added to the place given: (5, 0, 0) plus (0, 1, 0) is (5, 1, 0).
  EXPECT_EQ(a->GetGameObject().GetTransform().Position(), Vector3(5, 1, 0));
  EXPECT_EQ(b->GetGameObject().GetTransform().Position(), Vector3(-5, 1, 0));
  // Template scale 2 times the factor 1.5 gives 3.
  EXPECT_EQ(a->GetGameObject().GetTransform().LocalScale(), Vector3(3, 3, 3));
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  EXPECT_EQ(a->Main().stopAction, engine::ParticleSystemStopAction::Destroy);

  // A handle can be asked whether its object still exists. The raw pointers must not be used once
  // the copy has been destroyed.
  const engine::Handle<engine::GameObject> copy(&a->GetGameObject());
  Step(30);
  EXPECT_FALSE(copy.Exists()) << "destroyed when its particles finished";
}

TEST_F(ParticleEffects, WithoutPlayOnAwakeTheCopyIsPlacedButDoesNotPlay) {
  AddManager<ParticleEffectsManager>();
  auto record = Record(MakeTemplate(false));
  record->playOnAwake = false;
  // With this off the stop action stays None, where the test above gets Destroy from the default.
  record->destroyOnEnd = false;
  AddAsset("Land", {record});
  const auto runtime = FeedbackDispatcher::Execute(FeedbackType::Land);
  ASSERT_NE(runtime, nullptr);
  engine::ParticleSystem* system = runtime->GetParticleData()->GetParticleSystem();
  ASSERT_NE(system, nullptr);
  Step();
  EXPECT_FALSE(system->IsPlaying());
  // No position was set, so the copy stands at the offset from the origin.
  EXPECT_EQ(system->GetGameObject().GetTransform().Position(), Vector3(0, 1, 0));
  EXPECT_EQ(system->Main().stopAction, engine::ParticleSystemStopAction::None);
}

TEST_F(ParticleEffects, APooledCopyReturnsToThePoolAndItsScaleDoesNotCompound) {
  AddManager<ParticleEffectsManager>();
  auto record = Record(MakeTemplate(true));
  AddAsset("Jump", {record});
  // The pool holds one copy, which is used again in later rounds. Scaling from its last scale
  // instead of the template's would give 3 times 1.5, or 4.5, in the second round.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const auto runtime = FeedbackDispatcher::Execute(FeedbackType::Jump);
    ASSERT_NE(runtime, nullptr);
    engine::ParticleSystem* system = runtime->GetParticleData()->GetParticleSystem();
    ASSERT_NE(system, nullptr);
    Step();
    EXPECT_EQ(system->GetGameObject().GetTransform().LocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(system->Main().stopAction, engine::ParticleSystemStopAction::Callback) << "the pool's notice";
    // Half a second lets the copy finish and go back before the next round asks for it.
    Step(30);
    EXPECT_FALSE(system->GetGameObject().ActiveSelf()) << "parked in the pool";
  }
}

TEST_F(ParticleEffects, ARecordWithoutTemplateMakesNothingAndSettersDoNothing) {
  AddManager<ParticleEffectsManager>();
  AddAsset("Jump", {std::make_shared<ParticleEffectsData>()});
  const auto runtime = FeedbackDispatcher::Execute(FeedbackType::Jump);
  ASSERT_NE(runtime, nullptr);
  // The setter returns the record even when there is no particle system, so callers can chain
  // without checking first.
  EXPECT_EQ(runtime->GetParticleData()->SetPosition({1, 2, 3}).GetParticleSystem(), nullptr);
  // The end-of-frame step also has to get through a record that has no copy.
  Step();
}

}  // namespace
}  // namespace vesk::testing
