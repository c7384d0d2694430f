/*
 * Checks when a particle system plays, emits and finishes. The end of emission and the end of play
 * are separate: a system goes on playing until its last particle dies, and then runs its stop
 * action. The tests move time with Step, 0.1 s a step, so the step counts follow from duration and
 * lifetime.
 */
#include "engine/rendering/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "RenderingTestFixture.h"

namespace engine {
namespace {

using ParticleSystemTest = testing::RenderingTest;

// Counts the stop notices its object receives.
class StopListener : public Behaviour {
 public:
  int notices = 0;

 protected:
  // Registered on waking, so the listener has to be on the object before the system stops.
  void Wake() override { RegisterMessage(ParticleSystem::kStoppedMessage, [this](const std::any&) { ++notices; }); }
};

// Emits for 1 s at 20 a second with particles that live 0.5 s, so the last is gone by about 1.5 s.
// No Play call is needed, since a system starts on waking.
ParticleSystem* MakeBurst(const char* name, ParticleSystemStopAction action) {
  GameObject* object = GameObject::Create(name);
  auto* system = object->AddComponent<ParticleSystem>();
  system->Main().loop = false;
  system->Main().duration = 1.0f;
  system->Main().startLifetime = 0.5f;
  system->Main().stopAction = action;
  system->Emission().rateOverTime = 20.0f;
  return system;
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildren) {
  GameObject* parent = GameObject::Create("Effect");
  auto* root = parent->AddComponent<ParticleSystem>();
  GameObject* child = GameObject::Create("Sparks");
  child->GetTransform().SetParent(&parent->GetTransform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  EXPECT_TRUE(root->IsPlaying()) << "play on awake";
  EXPECT_TRUE(sparks->IsPlaying());
  root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  Step();
  EXPECT_FALSE(root->IsPlaying());
  EXPECT_FALSE(sparks->IsPlaying());

  // False leaves the children out; the call without arguments below takes them in.
  root->Play(false);
  EXPECT_TRUE(root->IsPlaying());
  EXPECT_FALSE(sparks->IsPlaying());
  root->Play();
  EXPECT_TRUE(sparks->IsPlaying());

  root->Stop();
  EXPECT_FALSE(root->IsEmitting());
  EXPECT_FALSE(sparks->IsEmitting());
}

TEST_F(ParticleSystemTest, StopActionRunsOnceWhenTheLastParticleDies) {
  struct Case {
    const char* what;
    ParticleSystemStopAction action;
  };
  const Case cases[] = {{"none", ParticleSystemStopAction::None},
                        {"disable", ParticleSystemStopAction::Disable},
                        {"destroy", ParticleSystemStopAction::Destroy},
                        {"callback", ParticleSystemStopAction::Callback}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem* system = MakeBurst(c.what, c.action);
    auto* listener = system->GetGameObject().AddComponent<StopListener>();
    const Handle<GameObject> object(&system->GetGameObject());

    Step(9);  // 0.9 s: still emitting
    EXPECT_TRUE(system->IsEmitting());
    EXPECT_GT(system->ParticleCount(), 0);
    Step(2);  // emission over, particles alive
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    // 9 + 2 + 6 steps make 1.7 s, past the 1.5 s at which the last particle ends.
    Step(6);  // past the last particle's life
    ASSERT_EQ(object.Exists(), c.action != ParticleSystemStopAction::Destroy);
    // With Destroy, the system and the listener are gone with their object, so neither pointer may
    // be used after this.
    if (!object.Exists()) continue;
    EXPECT_TRUE(system->IsStopped());
    EXPECT_EQ(object->ActiveSelf(), c.action != ParticleSystemStopAction::Disable);
    EXPECT_EQ(listener->notices, c.action == ParticleSystemStopAction::Callback ? 1 : 0);
    Step(3);
    EXPECT_EQ(listener->notices, c.action == ParticleSystemStopAction::Callback ? 1 : 0) << "once";
  }
}

TEST_F(ParticleSystemTest, EmitIsCappedAndParticlesLiveTheirLifetime) {
  ParticleSystem* system = MakeBurst("Burst", ParticleSystemStopAction::None);
  // The running emission is ended and cleared first, so the counts come from Emit alone.
  system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  system->Main().maxParticles = 30;
  system->Emit(50);
  EXPECT_EQ(system->ParticleCount(), 30);
  // 0.4 s lies below the 0.5 s lifetime and 0.6 s above it, which keeps rounding at exactly 0.5 s
  // out of the result.
  Step(4);
  EXPECT_EQ(system->ParticleCount(), 30);
  Step(2);
  EXPECT_EQ(system->ParticleCount(), 0);
}

}  // namespace
}  // namespace engine
