#pragma once
// A particle effect copied from a template (ParticleEffectsManager). The
// pre-step stores the copy's particle system in the asset's record, so the
// dispatch's copy carries it; the setters act on that copy's particles and
// do nothing without one. World units, degrees.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/ParticleSystem.h"
#include "feedback/FeedbackData.h"

namespace vesk {

class ParticleEffectsData : public FeedbackData {
 public:
  engine::Handle<engine::GameObject> particlePrefab;
  // Set by the pre-step; shared with the copies.
  engine::Handle<engine::ParticleSystem> particle;
  // Play the copy in the end-of-frame step.
  bool playOnAwake = true;
  // Remove (or return to the pool) the copy when its particles finished.
  bool destroyOnEnd = true;
  float scaleFactor = 1.0f;
  engine::Vector3 positionOffset;
  engine::Vector3 rotationOffset;

  engine::ParticleSystem* GetParticleSystem() const { return particle.Get(); }
  ParticleEffectsData& SetPosition(const engine::Vector3& position);
  ParticleEffectsData& SetRotation(const engine::Quaternion& rotation);
  ParticleEffectsData& SetParent(engine::Transform* parent);
  ParticleEffectsData& SetColor(const engine::Color& color);
  ParticleEffectsData& SetDuration(float seconds);
  ParticleEffectsData& SetRateOverTime(float rate);

  static void DeclareFields(engine::FieldListBuilder& f) {
    FeedbackData::DeclareFields(f);
    f.Add("particlePrefab", &ParticleEffectsData::particlePrefab);
    f.Add("playOnAwake", &ParticleEffectsData::playOnAwake);
    f.Add("destroyOnEnd", &ParticleEffectsData::destroyOnEnd);
    f.Add("scaleFactor", &ParticleEffectsData::scaleFactor);
    f.Add("positionOffset", &ParticleEffectsData::positionOffset);
    f.Add("rotationOffset", &ParticleEffectsData::rotationOffset);
  }

  void PreExecute(BaseGameData* gameData, FeedbackType feedbackType) override;
  void Execute(BaseGameData* gameData, FeedbackType feedbackType) override;
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<ParticleEffectsData>(*this); }
};

}  // namespace vesk
