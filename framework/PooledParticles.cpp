/*
 * Answers the particle system's stopped message with Destroy, while Setup switches the stop action
 * so that the message is sent.
 */
#include "framework/PooledParticles.h"

#include "engine/core/GameObject.h"

namespace vesk {

void PooledParticles::Wake() {
  _particleSystem = GetComponent<engine::ParticleSystem>();
  RegisterMessage(engine::ParticleSystem::kStoppedMessage, [this](const std::any&) { Destroy(&GetGameObject()); });
  Setup();
}

void PooledParticles::Setup() {
  engine::ParticleSystem* system = _particleSystem.Get();
  if (system == nullptr) return;
  // Other stop actions stay as they were set.
  if (system->Main().stopAction == engine::ParticleSystemStopAction::Destroy) {
    system->Main().stopAction = engine::ParticleSystemStopAction::Callback;
  }
}

}  // namespace vesk
