#include "feedback/FeedbackObject.h"

namespace vesk {

namespace {
template <class Record>
void Append(std::vector<Record>& loaded, std::vector<std::shared_ptr<FeedbackData>>& feedbacks) {
  for (const Record& record : loaded) feedbacks.push_back(std::make_shared<Record>(record));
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
}

void FeedbackObject::OnAssetEnabled() {
  Append(_fov, feedbacks);
  Append(_screenshake, feedbacks);
  Append(_slowMotion, feedbacks);
  Append(_vibration, feedbacks);
  Append(_particleEffects, feedbacks);
  Append(_textEffects, feedbacks);
}

}  // namespace vesk
