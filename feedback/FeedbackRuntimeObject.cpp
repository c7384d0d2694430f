/*
 * Clones an asset's records into an ordered list for playing and a table keyed by class for the
 * typed getters. Both hold the same shared pointers, so a change made through a getter takes
 * effect when the list is played.
 */
#include "feedback/FeedbackRuntimeObject.h"

#include "feedback/FOVData.h"
#include "feedback/FeedbackObject.h"
#include "feedback/ParticleEffectsData.h"
#include "feedback/ScreenshakeData.h"
#include "feedback/SlowMotionData.h"
#include "feedback/TextEffectsData.h"
#include "feedback/VibrationData.h"

namespace vesk {

FeedbackRuntimeObject::FeedbackRuntimeObject(const FeedbackObject* feedbackObject) {
  if (feedbackObject == nullptr) return;
  for (const std::shared_ptr<FeedbackData>& record : feedbackObject->feedbacks) {
    if (!record) continue;
    std::shared_ptr<FeedbackData> copy = record->Clone();
    // The key is the copy's dynamic class, so Find matches that class only and not its bases. This
    // line has to precede the move below, which leaves `copy` empty.
    _feedbackDataTable[std::type_index(typeid(*copy))] = copy;
    feedbacks.push_back(std::move(copy));
  }
}

std::shared_ptr<FOVData> FeedbackRuntimeObject::GetFOVData() const { return Find<FOVData>(); }
std::shared_ptr<ScreenshakeData> FeedbackRuntimeObject::GetScreenshakeData() const {
  return FindOrDefault<ScreenshakeData>();
}
std::shared_ptr<SlowMotionData> FeedbackRuntimeObject::GetSlowMotionData() const {
  return FindOrDefault<SlowMotionData>();
}
std::shared_ptr<VibrationData> FeedbackRuntimeObject::GetVibrationData() const {
  return FindOrDefault<VibrationData>();
}
std::shared_ptr<ParticleEffectsData> FeedbackRuntimeObject::GetParticleData() const {
  return FindOrDefault<ParticleEffectsData>();
}
std::shared_ptr<TextEffectsData> FeedbackRuntimeObject::GetTextEffectsData() const {
  return FindOrDefault<TextEffectsData>();
}

}  // namespace vesk
