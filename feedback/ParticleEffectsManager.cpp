/*
 * Contains both the record's and the manager's half of the particle effect. PreExecute
 * instantiates the template and stores the new particle system in the asset's record, from which
 * the dispatch's copy takes it. The raiser can then place and tint it through the setters, and
 * Execute finally applies stop action, offsets and scale and plays it. The effect must stay silent
 * between the two steps, so play-on-awake is switched off on the template around the
 * instantiation.
 */
#include "feedback/ParticleEffectsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/ParticleSystemStopAction.h"
#include "feedback/ParticleEffectsData.h"
#include "framework/PooledParticles.h"

namespace vesk {

namespace {
// Gives null once the particle system is gone, which turns the transform setters into no-ops.
engine::Transform* TransformOf(const engine::Handle<engine::ParticleSystem>& particle) {
  engine::ParticleSystem* system = particle.Get();
  return system != nullptr ? &system->GetGameObject().GetTransform() : nullptr;
}
}  // namespace

void ParticleEffectsData::PreExecute(BaseGameData* gameData, FeedbackType feedbackType) {
  PreExecuteOn<ParticleEffectsManager>(gameData, feedbackType);
}
void ParticleEffectsData::Execute(BaseGameData* gameData, FeedbackType feedbackType) {
  ExecuteOn<ParticleEffectsManager>(gameData, feedbackType);
}

// Like the other setters, this changes the spawned effect itself and not a field of the record,
// and returns the record so that calls can be chained.
ParticleEffectsData& ParticleEffectsData::SetPosition(const engine::Vector3& position) {
  if (engine::Transform* transform = TransformOf(particle)) transform->SetPosition(position);
  return *this;
}
ParticleEffectsData& ParticleEffectsData::SetRotation(const engine::Quaternion& rotation) {
  if (engine::Transform* transform = TransformOf(particle)) transform->SetRotation(rotation);
  return *this;
}
ParticleEffectsData& ParticleEffectsData::SetParent(engine::Transform* parent) {
  if (engine::Transform* transform = TransformOf(particle)) transform->SetParent(parent, true);
  return *this;
}
ParticleEffectsData& ParticleEffectsData::SetColor(const engine::Color& color) {
  if (engine::ParticleSystem* system = particle.Get()) system->Main().startColor = color;
  return *this;
}
ParticleEffectsData& ParticleEffectsData::SetDuration(float seconds) {
  if (engine::ParticleSystem* system = particle.Get()) system->Main().duration = seconds;
  return *this;
}
ParticleEffectsData& ParticleEffectsData::SetRateOverTime(float rate) {
  if (engine::ParticleSystem* system = particle.Get()) system->Emission().rateOverTime = rate;
  return *this;
}

// Saves the template's flag in a single member, so each call must be followed by RestorePrefab
// before the next one starts; a nested pair would overwrite the saved value.
void ParticleEffectsManager::PreparePrefab(ParticleEffectsData& data) {
  engine::GameObject* prefab = data.particlePrefab.Get();
  engine::ParticleSystem* system = prefab != nullptr ? prefab->GetComponent<engine::ParticleSystem>() : nullptr;
  if (system == nullptr) return;
  _previousPlayOnAwake = system->Main().playOnAwake;
  system->Main().playOnAwake = false;
}

void ParticleEffectsManager::RestorePrefab(ParticleEffectsData& data) {
  engine::GameObject* prefab = data.particlePrefab.Get();
  engine::ParticleSystem* system = prefab != nullptr ? prefab->GetComponent<engine::ParticleSystem>() : nullptr;
  if (system == nullptr) return;
  system->Main().playOnAwake = _previousPlayOnAwake;
}

void ParticleEffectsManager::PreExecute(FeedbackData* data, FeedbackType /*feedbackType*/) {
  // The cast also yields null for a null pointer, so one test covers both a missing record and one
  // of another kind.
  auto* record = dynamic_cast<ParticleEffectsData*>(data);
  if (record == nullptr) return;
  engine::GameObject* prefab = record->particlePrefab.Get();
  if (prefab == nullptr) {
    // Drops the particle system left by an earlier dispatch, which this dispatch's copy would
    // otherwise carry and play again.
    record->particle = nullptr;
    return;
  }
  PreparePrefab(*record);
  auto* copy = dynamic_cast<engine::GameObject*>(Instantiate(static_cast<engine::Object*>(prefab)));
  engine::ParticleSystem* system = copy != nullptr ? copy->GetComponent<engine::ParticleSystem>() : nullptr;
  // A copy handed back by the pool keeps the flag it was parked with and may
  // have started on activation: the effect plays once, at the end of the frame.
  if (system != nullptr && system->IsAlive()) {
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  }
  if (system != nullptr) system->Main().playOnAwake = false;
  // Null when the instance has no particle system; Execute then does nothing.
  record->particle = system;
  // Comes after the instantiation, so the template is altered only while it is being copied.
  RestorePrefab(*record);
}

void ParticleEffectsManager::Execute(FeedbackData* data, FeedbackType /*feedbackType*/) {
  auto* record = dynamic_cast<ParticleEffectsData*>(data);
  if (record == nullptr) return;
  if (engine::ParticleSystem* system = record->particle.Get()) SetParticlesSettings(*system, *record);
}

void ParticleEffectsManager::SetParticlesSettings(engine::ParticleSystem& particle, ParticleEffectsData& data) {
  // A reference into the particle system, so the assignments below change the system directly.
  engine::ParticleSystemStopAction& stopAction = particle.Main().stopAction;
  if (data.destroyOnEnd) {
    stopAction = engine::ParticleSystemStopAction::Destroy;
  } else if (stopAction == engine::ParticleSystemStopAction::Destroy) {
    // Only Destroy is undone; another authored stop action stays as it is.
    stopAction = engine::ParticleSystemStopAction::None;
  }
  engine::GameObject& object = particle.GetGameObject();
  if (auto* pooled = object.GetComponent<PooledParticles>()) pooled->Setup();

  engine::Transform& transform = object.GetTransform();
  // The offset is added to wherever the raiser put the effect: a position of (1, 0, 0) with an
  // offset of (0, 2, 0) gives (1, 2, 0).
  transform.SetPosition(transform.Position() + data.positionOffset);
  transform.SetRotation(transform.Rotation() * engine::Quaternion::Euler(data.rotationOffset));
  const engine::GameObject* prefab = data.particlePrefab.Get();
  // With a template scale of 2 and a factor of 1.5 every use gives 3, whereas starting from a
  // reused copy's own scale would give 4.5 the second time. The copy's own scale serves only when
  // the template is gone.
  const engine::Vector3 baseScale = prefab != nullptr ? prefab->GetTransform().LocalScale() : transform.LocalScale();
  transform.SetLocalScale(baseScale * data.scaleFactor);

  // When this is off the effect is set up but not started, and code holding the particle system
  // can play it later.
  if (data.playOnAwake) {
    particle.Main().playOnAwake = true;
    particle.Play();
  }
}

}  // namespace vesk
