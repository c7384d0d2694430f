/*
 * Turns designer data into the single ordered list that a dispatch walks. Loading fills one typed
 * list per kind, and OnAssetEnabled then appends them all to `feedbacks`.
 */
#include "feedback/FeedbackObject.h"

namespace vesk {

namespace {
// Taking the concrete type as a parameter keeps each record whole; copying through the base class
// would lose its own fields.
template <class Record>
void Append(std::vector<Record>& loaded, std::vector<std::shared_ptr<FeedbackData>>& feedbacks) {
  for (const Record& record : loaded) feedbacks.push_back(std::make_shared<Record>(record));
  // Emptying the source keeps a second call from adding the same records again.
  loaded.clear();
}
}  // namespace

void FeedbackObject::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("FOV", &FeedbackObject::_fov);
  f.Add("Screenshake", &FeedbackObject::_screenshake);
  f.Add("SlowMotion", &FeedbackObject::_slowMotion);
  f.Add("Vibration", &FeedbackObject::_vibration);
  f.Add("ParticleEffects", &FeedbackObject::_particleEffects);
  f.Add("TextEffects", &FeedbackObject::_textEffects);
  f.Add("Bloom", &FeedbackObject::_bloom);
  f.Add("ChromaticAberration", &FeedbackObject::_chromaticAberration);
  f.Add("ColorAdjustments", &FeedbackObject::_colorAdjustments);
  f.Add("Vignette", &FeedbackObject::_vignette);
}

void FeedbackObject::OnAssetEnabled() {
  Append(_fov, feedbacks);
  Append(_screenshake, feedbacks);
  Append(_slowMotion, feedbacks);
  Append(_vibration, feedbacks);
  Append(_particleEffects, feedbacks);
  Append(_textEffects, feedbacks);
  Append(_bloom, feedbacks);
  Append(_chromaticAberration, feedbacks);
  Append(_colorAdjustments, feedbacks);
  Append(_vignette, feedbacks);
}

}  // namespace vesk
