#pragma once
// Shows particle effects copied from templates: the copy is made (from the
// object pool when it knows the template) during the dispatch, hidden from
// playing by itself, and set up and played at the end of the frame.
//
// Thread: main thread only.

#include "engine/rendering/ParticleSystem.h"
#include "feedback/FeedbackManager.h"

namespace vesk {

class ParticleEffectsData;

class ParticleEffectsManager : public FeedbackManager {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { FeedbackManager::DeclareFields(f); }

  using FeedbackManager::Execute;
  // Makes the copy and stores its particle system in the record.
  void PreExecute(FeedbackData* data, FeedbackType feedbackType) override;
  void Execute(FeedbackData* data, FeedbackType feedbackType) override;

  void PreparePrefab(ParticleEffectsData& data);
  void RestorePrefab(ParticleEffectsData& data);
  // Stop action, pool notice, offsets, scale (from the template's scale, so
  // a reused pooled copy does not compound it) and play.
  void SetParticlesSettings(engine::ParticleSystem& particle, ParticleEffectsData& data);

 protected:
  bool _previousPlayOnAwake = false;
};

}  // namespace vesk
